// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "copying/SafeCopy.h"

#include "platform/EntryCommands.h"
#include "platform/FileTransfer.h"
#include "platform/NativeName.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QIODevice>

#include <algorithm>
#include <functional>

namespace {

using fileio::Error;
using fileio::Handle;
using fileio::Kind;
using Result = CopyOutcome::Result;

// The read buffer for data that comes from a device rather than a file.
constexpr qint64 kDeviceBlock = 4 * 1024 * 1024;
// How many numbered names a paste tries before it gives up ("name (2)" ... "name (10000)").
constexpr int kFreeNameAttempts = 10000;

bool cancelled(const std::atomic_bool* cancel) {
    return cancel && cancel->load(std::memory_order_relaxed);
}

std::string encoded(const QString& name) {
    return platform::nativeName(name).toStdString();
}

QString decoded(const std::string& name) {
    return platform::nameFromNative(name);
}

CopyOutcome failed(CopyOutcome outcome, const Error& error) {
    outcome.result = error.cause == Error::Cause::Cancelled ? Result::Cancelled : Result::Failed;
    outcome.reason = fileio::errorText(error);
    return outcome;
}

// Tries the request's name and then its numbered names until tryName finds one free (NameTaken: taken).
Error takeFreeName(const QString& name, const std::function<Error(const std::string&)>& tryName) {
    for (int n = 1; n <= kFreeNameAttempts; ++n) {
        const Error error = tryName(encoded(n == 1 ? name : numberedName(name, n)));
        if (error.cause != Error::Cause::NameTaken)
            return error;
    }
    return fileio::nameTakenError();
}

// Waits, beside other copies, until the entry may take its name: after the earlier copies to that name
// (a paste, whose name is only found then: after every earlier copy).
void awaitNaming(CopyTurn* turn, const CopyRequest& request) {
    if (!turn)
        return;
    if (request.whenTaken == CopyRequest::WhenTaken::NextFreeName)
        turn->awaitEarlier();
    else
        turn->awaitName();
}

// Gives the finished hidden temporary entry its name. An older entry of that name goes to the trash
// first; when that fails the older entry stays and the temporary one is removed. A paste takes the
// first free name instead.
CopyOutcome putInPlace(CopyOutcome outcome, const Handle& store, const std::string& temporary,
                       const std::atomic_bool* cancel) {
    const CopyRequest& request = outcome.request;
    const std::string name = encoded(request.name);
    if (cancelled(cancel)) {
        fileio::removeTreeAt(store, temporary);
        return failed(std::move(outcome), fileio::cancelledError());
    }
    Error error;
    if (request.whenTaken == CopyRequest::WhenTaken::NextFreeName) {
        error = takeFreeName(request.name, [&](const std::string& free) {
            return fileio::renameNewAt(store, temporary, free);
        });
    } else {
        if (fileio::infoAt(store, name).kind != Kind::Missing) {
            if (!platform::moveToTrash(request.destination(), outcome.reason)) {
                fileio::removeTreeAt(store, temporary);
                outcome.result = Result::KeptOlder;
                return outcome;
            }
            outcome.replaced = true;
        }
        error = fileio::renameAt(store, temporary, name);
    }
    if (error) {
        fileio::removeTreeAt(store, temporary);
        return failed(std::move(outcome), error);
    }
    outcome.result = Result::Copied;
    return outcome;
}

// Gives a finished unnamed file its name: linked straight into place when the name is free (or, for a
// paste, under the first free name). When an older entry has the name, the file takes a hidden name
// first, so that the older entry can go to the trash and the copy replace it in one rename.
CopyOutcome placeUnnamed(CopyOutcome outcome, const Handle& store, Handle& file,
                         const std::atomic_bool* cancel) {
    if (cancelled(cancel))
        return failed(std::move(outcome), fileio::cancelledError()); // the file goes with its handle
    const CopyRequest& request = outcome.request;
    std::string placed;
    const auto link = [&](const std::string& name) {
        const Error error = fileio::linkUnnamedAt(file, store, name);
        if (!error)
            placed = name;
        return error;
    };
    // The link itself tells a taken name (it never replaces): no look before it, which would search the
    // folder a second time while copies beside this one wait to add their names.
    const Error error = request.whenTaken == CopyRequest::WhenTaken::NextFreeName
                            ? takeFreeName(request.name, link)
                            : link(encoded(request.name));
    if (error.cause == Error::Cause::NameTaken && request.whenTaken == CopyRequest::WhenTaken::TrashOlder) {
        std::string temporary;
        if (const Error e = fileio::linkUnnamedAsTemporary(file, store, temporary))
            return failed(std::move(outcome), e);
        if (const Error e = file.close()) {
            fileio::removeTreeAt(store, temporary);
            return failed(std::move(outcome), e);
        }
        return putInPlace(std::move(outcome), store, temporary, cancel);
    }
    if (error)
        return failed(std::move(outcome), error);
    // A late write error shows in the close; the copy then may not hold what it should.
    if (const Error e = file.close()) {
        fileio::removeTreeAt(store, placed);
        return failed(std::move(outcome), e);
    }
    outcome.result = Result::Copied;
    return outcome;
}

// Puts a new file whose data has all been written (no error) in its place, or leaves nothing of it.
// temporary is its hidden name, empty for an unnamed file.
CopyOutcome placeFile(CopyOutcome outcome, const Handle& store, Handle& file, const std::string& temporary,
                      const Error& error, const std::atomic_bool* cancel, CopyTurn* turn) {
    awaitNaming(turn, outcome.request);
    if (temporary.empty())
        return error ? failed(std::move(outcome), error)
                     : placeUnnamed(std::move(outcome), store, file, cancel);
    // A close can report a late write error too.
    const Error closeError = file.close();
    if (error || closeError) {
        fileio::removeTreeAt(store, temporary);
        return failed(std::move(outcome), error ? error : closeError);
    }
    return putInPlace(std::move(outcome), store, temporary, cancel);
}

// Copies one open regular file into a new file that out was opened on, then closes it (a close can
// report a late write error too).
Error copyOpenFile(const Handle& in, Handle& out, const fileio::DataProgress& progress) {
    const Error error = fileio::copyData(in, out, progress);
    const Error closeError = out.close();
    return error ? error : closeError;
}

// Copies a folder's tree, one entry at a time, into an open new folder.
class TreeCopy final {
public:
    TreeCopy(qint64 total, const CopyProgress& progress, const std::atomic_bool* cancel)
        : m_total(total)
        , m_progress(progress)
        , m_cancel(cancel) {}

    // Returns no error, or the error that stops the whole copy (a full disk, a cancel). Entries that cannot
    // be read are left out and listed in skipped.
    Error copy(const Handle& from, const Handle& to, const QString& prefix) {
        Error error;
        std::vector<std::string> names = fileio::listFolder(from, error);
        if (error)
            return error;
        std::sort(names.begin(), names.end());
        for (const std::string& name : names) {
            if (cancelled(m_cancel))
                return fileio::cancelledError();
            if (const Error e = copyEntry(from, to, name, prefix + decoded(name)))
                return e;
        }
        return {};
    }

    QStringList skipped;

private:
    Error copyEntry(const Handle& from, const Handle& to, const std::string& name, const QString& path) {
        const fileio::Info info = fileio::infoAt(from, name);
        switch (info.kind) {
        case Kind::Missing:
            return {}; // gone since the listing
        case Kind::Special:
            skipped.append(path + QStringLiteral(": special file"));
            return {};
        case Kind::Link:
            return fileio::copyLink(from, name, to);
        case Kind::Folder:
            return copyFolder(from, to, name, path);
        case Kind::File:
            return copyFile(from, to, name, path);
        }
        return {};
    }

    Error copyFolder(const Handle& from, const Handle& to, const std::string& name, const QString& path) {
        Error error;
        const Handle source = fileio::openFolderAt(from, name, error);
        if (!source.isOpen()) {
            skipped.append(path + QStringLiteral(": ") + fileio::errorText(error));
            return {};
        }
        if (const Error e = fileio::createFolder(to, name))
            return e;
        const Handle target = fileio::openFolderAt(to, name, error);
        if (!target.isOpen())
            return error;
        return copy(source, target, path + QLatin1Char('/'));
    }

    Error copyFile(const Handle& from, const Handle& to, const std::string& name, const QString& path) {
        Error error;
        fileio::Info info;
        const Handle in = fileio::openFileForReadingAt(from, name, info, error);
        if (!in.isOpen()) {
            skipped.append(path + QStringLiteral(": ") + fileio::errorText(error));
            return {};
        }
        Handle out = fileio::createFileAt(to, name, requestedCopyMode(info.mode), error);
        if (!out.isOpen())
            return error;
        const qint64 before = m_done;
        return copyOpenFile(in, out, [this, before](std::int64_t done) {
            m_done = before + done;
            if (m_progress)
                m_progress(m_done, m_total);
            return !cancelled(m_cancel);
        });
    }

    qint64 m_done = 0;
    qint64 m_total;
    const CopyProgress& m_progress;
    const std::atomic_bool* m_cancel;
};

// The bytes of the regular files in a tree, for the progress of its copy.
qint64 treeSize(const Handle& folder) {
    Error error;
    qint64 size = 0;
    for (const std::string& name : fileio::listFolder(folder, error)) {
        const fileio::Info info = fileio::infoAt(folder, name);
        if (info.kind == Kind::File) {
            size += info.size;
        } else if (info.kind == Kind::Folder) {
            const Handle sub = fileio::openFolderAt(folder, name, error);
            if (sub.isOpen())
                size += treeSize(sub);
        }
    }
    return size;
}

CopyOutcome copyFolder(CopyOutcome outcome, const Handle& store, const CopyProgress& progress,
                       const std::atomic_bool* cancel, CopyTurn* turn) {
    outcome.folder = true;
    if (turn)
        turn->awaitEarlier();
    Error error;
    const Handle source = fileio::openFolder(outcome.request.source, error);
    if (!source.isOpen())
        return failed(std::move(outcome), error);
    std::string temporary;
    if (const Error e = fileio::createTemporaryFolder(store, temporary))
        return failed(std::move(outcome), e);
    const Handle target = fileio::openFolderAt(store, temporary, error);
    TreeCopy tree(treeSize(source), progress, cancel);
    if (target.isOpen())
        error = tree.copy(source, target, QString());
    if (error) {
        fileio::removeTreeAt(store, temporary);
        return failed(std::move(outcome), error);
    }
    outcome.skipped = tree.skipped;
    awaitNaming(turn, outcome.request);
    return putInPlace(std::move(outcome), store, temporary, cancel);
}

CopyOutcome copyFile(CopyOutcome outcome, const Handle& store, const CopyProgress& progress,
                     const std::atomic_bool* cancel, CopyTurn* turn) {
    Error error;
    fileio::Info info;
    const Handle in = fileio::openFileForReading(outcome.request.source, info, error);
    if (!in.isOpen())
        return failed(std::move(outcome), error);
    if (turn && info.size > kOverlapBytes)
        turn->awaitEarlier();
    std::string temporary;
    Handle out = fileio::createCopyFile(store, requestedCopyMode(info.mode), temporary, error);
    if (!out.isOpen())
        return failed(std::move(outcome), error);
    error = fileio::copyData(in, out, [&](std::int64_t done) {
        if (progress)
            progress(done, info.size);
        return !cancelled(cancel);
    });
    return placeFile(std::move(outcome), store, out, temporary, error, cancel, turn);
}

// Starts the request's outcome and opens its store folder, when the request's name stays inside it.
// A handle that is not open means the outcome already says why the copy failed.
Handle beginCopy(const CopyRequest& request, CopyOutcome& outcome) {
    outcome.request = request;
    Error error = fileio::invalidNameError();
    Handle store = isStoreFileName(request.name) ? fileio::openFolder(request.folder, error) : Handle();
    if (!store.isOpen())
        outcome = failed(std::move(outcome), error);
    return store;
}

} // namespace

unsigned requestedCopyMode(unsigned sourceMode) {
    return 0666 | (sourceMode & 0111);
}

CopyOutcome copyIntoFolder(const CopyRequest& request, const CopyProgress& progress,
                           const std::atomic_bool* cancel, CopyTurn* turn) {
    if (request.content) {
        QBuffer data;
        data.setData(*request.content);
        data.open(QIODevice::ReadOnly);
        return copyDeviceIntoFolder(data, data.size(), {}, request, progress, cancel, turn);
    }
    CopyOutcome outcome;
    const Handle store = beginCopy(request, outcome);
    if (!store.isOpen())
        return outcome;
    switch (fileio::infoOf(request.source).kind) {
    case Kind::Folder:
        return copyFolder(std::move(outcome), store, progress, cancel, turn);
    case Kind::Special:
        outcome.reason = QCoreApplication::translate("SafeCopy", "not a file or folder");
        return outcome;
    default:
        // A missing source fails in the open, with the system's reason.
        return copyFile(std::move(outcome), store, progress, cancel, turn);
    }
}

CopyOutcome copyDeviceIntoFolder(QIODevice& source, qint64 total, QFileDevice::Permissions permissions,
                                 const CopyRequest& request, const CopyProgress& progress,
                                 const std::atomic_bool* cancel, CopyTurn* turn) {
    CopyOutcome outcome;
    const Handle store = beginCopy(request, outcome);
    if (!store.isOpen())
        return outcome;
    if (turn && (total < 0 || total > kOverlapBytes))
        turn->awaitEarlier();
    const unsigned execute = (permissions & QFileDevice::ExeOwner ? 0100 : 0) |
                             (permissions & QFileDevice::ExeGroup ? 0010 : 0) |
                             (permissions & QFileDevice::ExeOther ? 0001 : 0);
    Error error;
    std::string temporary;
    Handle out = fileio::createCopyFile(store, requestedCopyMode(execute), temporary, error);
    if (!out.isOpen())
        return failed(std::move(outcome), error);

    QByteArray block(kDeviceBlock, Qt::Uninitialized);
    qint64 done = 0;
    for (;;) {
        if (cancelled(cancel)) {
            error = fileio::cancelledError();
            break;
        }
        const qint64 got = source.read(block.data(), block.size());
        if (got <= 0) {
            error = got < 0 ? fileio::readError() : Error{};
            break;
        }
        if ((error = fileio::writeAll(out, block.constData(), got)))
            break;
        done += got;
        if (progress)
            progress(done, total);
    }
    return placeFile(std::move(outcome), store, out, temporary, error, cancel, turn);
}
