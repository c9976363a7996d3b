// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// Windows: the turn is LockFileEx on the lock file; the new content is written to a temporary beside the
// file, flushed (FlushFileBuffers) and put in place in one step: ReplaceFileW over an existing file
// (which keeps its security and attributes), else MoveFileExW with REPLACE_EXISTING | WRITE_THROUGH.
#include "platform/AtomicFileUpdate.h"

#include "platform/BoundedReadOutcome.h"

#include "platform/win32/WinText.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>

#include <windows.h>

#include <algorithm>
#include <memory>

namespace AtomicFileUpdate {
namespace {

using platform::win32::systemMessage;
using platform::win32::widePath;

// Reads and rewrites whole files that several processes share. update and replace follow links to
// the real file, lock a neighbour named after it, check what is there and pass the new bytes to
// putInPlace, which swaps in a finished temporary; the lock ends when its handle closes on return.
// update reads the current bytes under the lock and lets a callback derive the next ones, while
// replace never looks at them. stamp, read and createNew take no lock. Files are opened with full
// sharing, so one process's open handle does not by itself bar the others.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
// createTemporary and removeStaleTemporaries must agree on this length, or leftovers are no longer
// recognised.
constexpr int kSuffixLength = 6;

struct HandleCloser {
    void operator()(void* handle) const { CloseHandle(handle); }
};
using OwnedHandle = std::unique_ptr<void, HandleCloser>;

OwnedHandle open(const QString& path, DWORD access, DWORD disposition, DWORD flags) {
    const HANDLE handle =
        CreateFileW(widePath(path).c_str(), access, kShareAll, nullptr, disposition, flags, nullptr);
    // CreateFileW reports failure as INVALID_HANDLE_VALUE, which is not null. Turned into null, it
    // can be tested like any pointer and is never passed to CloseHandle.
    return OwnedHandle(handle == INVALID_HANDLE_VALUE ? nullptr : handle);
}

// Either the name or a folder on the way to it does not exist. Callers take this as "no file yet";
// other errors count as failures.
bool isMissingError(DWORD error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

// One second after the start of 1970 is 116444736010000000 ticks: 10000000 remain, times 100 makes
// 1000000000 ns.
qint64 nsSinceEpoch(LARGE_INTEGER time) {
    // 100-ns ticks since 1601.
    constexpr qint64 kEpochTicks = 116444736000000000LL;
    return (time.QuadPart - kEpochTicks) * 100;
}

// The stamp goes out to callers; the flags decide here whether the file may be read or replaced.
struct Facts {
    Stamp stamp;
    bool folder = false;
    bool disk = false;
    bool readOnly = false;
};

// Asks the open handle, not the path, so all the facts belong to one file even if the name is
// given to another meanwhile. A query that fails leaves its fields at their defaults.
Facts factsOf(HANDLE handle) {
    Facts facts;
    BY_HANDLE_FILE_INFORMATION info{};
    FILE_BASIC_INFO basic{};
    if (GetFileInformationByHandle(handle, &info)) {
        facts.stamp.device = info.dwVolumeSerialNumber;
        facts.stamp.inode = (quint64(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
        facts.stamp.size = (qint64(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
        facts.folder = info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY;
        facts.readOnly = info.dwFileAttributes & FILE_ATTRIBUTE_READONLY;
    }
    // A second query, because the first structure has no ChangeTime.
    if (GetFileInformationByHandleEx(handle, FileBasicInfo, &basic, sizeof basic)) {
        facts.stamp.modifiedNs = nsSinceEpoch(basic.LastWriteTime);
        facts.stamp.changedNs = nsSinceEpoch(basic.ChangeTime);
    }
    facts.disk = GetFileType(handle) == FILE_TYPE_DISK;
    return facts;
}

// No value means usable. A file of exactly maxSize bytes still passes.
std::optional<QString> whyUnusable(const Facts& facts, qint64 maxSize) {
    if (facts.folder)
        return QStringLiteral("it is a folder");
    if (!facts.disk)
        return QStringLiteral("it is a device");
    if (facts.stamp.size > maxSize)
        return QStringLiteral("it is larger than %1 bytes").arg(maxSize);
    return std::nullopt;
}

// Reads to the end, never past one byte more than the bound.
std::optional<QByteArray> readAll(HANDLE handle, qint64 maxSize, qint64 expected) {
    QByteArray data;
    // The expected size is only a hint, clamped to the bound; the loop finds the real end.
    data.reserve(qsizetype(std::clamp<qint64>(expected, 0, maxSize) + 1));
    // The extra byte shows that a file is too large. With maxSize 10 and a 12-byte file, the first
    // pass asks for 11 bytes; once they arrive the loop stops, and the caller sees 11 > 10.
    while (data.size() <= maxSize) {
        const qsizetype had = data.size();
        const DWORD want = DWORD(std::min<qint64>(1024 * 1024, maxSize + 1 - had));
        data.resize(had + want);
        DWORD got = 0;
        if (!ReadFile(handle, data.data() + had, want, &got, nullptr))
            return std::nullopt;
        // Cuts off the part of the buffer that was not filled; at the end of the file that is all
        // of the last request.
        data.resize(had + qsizetype(got));
        if (got == 0)
            break;
    }
    return data;
}

// WriteFile counts in a DWORD, so large content goes out in pieces of at most 1 GiB. A write that
// succeeds with zero bytes counts as a failure, since the loop would otherwise never end.
bool writeAll(HANDLE handle, const QByteArray& data) {
    for (qsizetype done = 0; done < data.size();) {
        DWORD written = 0;
        const DWORD want = DWORD(std::min<qsizetype>(data.size() - done, 1 << 30));
        if (!WriteFile(handle, data.constData() + done, want, &written, nullptr) || written == 0)
            return false;
        done += written;
    }
    return true;
}

// Where a file given by name really is (the end of a chain of links), or the name itself.
QString whereItPoints(const QString& givenPath) {
    // Empty when the file does not exist yet. Using the real path keeps a link in place when its
    // target is replaced, and makes callers that come through different links meet at the same
    // lock file.
    const QString canonical = QFileInfo(givenPath).canonicalFilePath();
    return canonical.isEmpty() ? givenPath : canonical;
}

// Waits for the turn by polling: LockFileEx has no timeout of its own.
OwnedHandle takeTurn(const QString& path, std::chrono::milliseconds timeout) {
    // Opened as itself: a lock file planted as a link gives no turn.
    OwnedHandle lock = open(path + QStringLiteral(".lock"), GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT);
    if (!lock)
        return {};
    BY_HANDLE_FILE_INFORMATION info{};
    // The open did not follow a link, so a link shows its own reparse attribute here.
    if (!GetFileInformationByHandle(lock.get(), &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return {};
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // All zero: the lock covers one byte at offset 0, which Windows allows even in an empty
        // file. It lasts as long as the returned handle.
        OVERLAPPED at{};
        if (LockFileEx(lock.get(), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at))
            return lock;
        // Only a lock held elsewhere is worth waiting for. The deadline is checked after the
        // attempt, so a timeout of zero still gets one try.
        if (GetLastError() != ERROR_LOCK_VIOLATION || std::chrono::steady_clock::now() >= deadline)
            return {};
        QThread::msleep(2);
    }
}

QString temporaryPrefix(const QString& path) {
    return path + QStringLiteral(".tmp.");
}

// A writer killed between creating its temporary and putting it in place leaves it behind; whoever
// holds the turn next knows that no one else is writing one.
void removeStaleTemporaries(const QString& path) {
    WIN32_FIND_DATAW found{};
    const QString prefix = temporaryPrefix(path);
    const HANDLE search = FindFirstFileW(widePath(prefix + QLatin1Char('*')).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    // The search yields bare names, so the folder has to be put in front again.
    const QString folder = QFileInfo(path).absolutePath() + QLatin1Char('/');
    const QString namePrefix = QFileInfo(prefix).fileName();
    do {
        const QString name = platform::win32::fromWide(found.cFileName);
        // The wildcard also finds longer names. For a.json the prefix a.json.tmp. has 11
        // characters, so only names of 17 go: a.json.tmp.Ab12Cd is deleted, a.json.tmp.Ab12Cd7
        // stays.
        if (name.size() == namePrefix.size() + kSuffixLength &&
            name.startsWith(namePrefix, Qt::CaseInsensitive))
            DeleteFileW(widePath(folder + name).c_str());
    } while (FindNextFileW(search, &found));
    // A search handle needs FindClose, not CloseHandle, and so is not kept in an OwnedHandle.
    FindClose(search);
}

OwnedHandle createTemporary(const QString& path, QString& temporary) {
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        QString suffix(kSuffixLength, QLatin1Char('x'));
        // sizeof counts the closing zero of the string; less one, the index runs from 0 to 61 over
        // the 62 letters and digits.
        for (QChar& c : suffix)
            c = QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))]);
        temporary = temporaryPrefix(path) + suffix;
        OwnedHandle file =
            open(temporary, GENERIC_WRITE, CREATE_NEW, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT);
        // CREATE_NEW never opens an existing file. Only a name already taken is worth another
        // suffix; any other error would come back.
        if (file || GetLastError() != ERROR_FILE_EXISTS)
            return file;
    }
    return {};
}

// Writes `next` to a flushed temporary beside `path` and puts it in place of `path` in one step.
bool putInPlace(const QString& path, const QByteArray& next, bool exists) {
    // The caller must hold the turn, or this could delete a temporary that another writer is still
    // filling.
    removeStaleTemporaries(path);
    QString temporary;
    OwnedHandle file = createTemporary(path, temporary);
    if (!file)
        return false;
    bool ok = writeAll(file.get(), next) && FlushFileBuffers(file.get());
    // Closed before the swap opens the temporary by name, and before a failed one is deleted:
    // Windows removes a file only when its last handle closes.
    file.reset();
    const std::wstring target = widePath(path);
    const std::wstring source = widePath(temporary);
    if (ok) {
        // ReplaceFileW keeps the old file's security and attributes; a system without it still moves.
        ok = (exists && ReplaceFileW(target.c_str(), source.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                                     nullptr, nullptr)) ||
             MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    }
    if (!ok)
        DeleteFileW(source.c_str());
    return ok;
}

} // namespace

// Asks for attributes only. Backup semantics let CreateFileW open a folder too, so a folder also
// has a stamp; no value means that the open failed for whatever reason.
std::optional<Stamp> stamp(const QString& path) {
    const OwnedHandle file = open(path, FILE_READ_ATTRIBUTES, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS);
    if (!file)
        return std::nullopt;
    return factsOf(file.get()).stamp;
}

Content read(const QString& path, qint64 maxSize) {
    Content content;
    const OwnedHandle file = open(path, GENERIC_READ, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS);
    if (!file) {
        // Fetched at once, before another system call can overwrite it. A missing file is no
        // error: the content goes back in its default state.
        const DWORD error = GetLastError();
        if (!isMissingError(error)) {
            content.state = State::Unreadable;
            content.reason = systemMessage(error);
        }
        return content;
    }
    const Facts facts = factsOf(file.get());
    // Set before the checks and the reading, so even an unusable file carries a stamp.
    content.stamp = facts.stamp;
    if (auto why = whyUnusable(facts, maxSize)) {
        content.state = State::Unusable;
        content.reason = std::move(*why);
        return content;
    }
    // The data may be one byte longer than maxSize when the file grew after the size check.
    settleRead(content, readAll(file.get(), maxSize, facts.stamp.size), maxSize,
               [] { return systemMessage(GetLastError()); });
    return content;
}

// `change` gets no value when the file is missing and an empty array when it is empty. It runs
// while the lock is held, so an update of the same file from inside it would wait for itself until
// the timeout.
bool update(const QString& givenPath,
            const std::function<QByteArray(const std::optional<QByteArray>&)>& change,
            std::chrono::milliseconds lockTimeout) {
    const QString path = whereItPoints(givenPath);
    const OwnedHandle lock = takeTurn(path, lockTimeout);
    if (!lock)
        return false;
    // Read again under the lock: another copy may have written since this one last looked.
    std::optional<QByteArray> current;
    {
        const OwnedHandle in = open(path, GENERIC_READ, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS);
        if (in) {
            const Facts facts = factsOf(in.get());
            if (whyUnusable(facts, MaxFileSize) || facts.readOnly)
                return false;
            current = readAll(in.get(), MaxFileSize, facts.stamp.size);
            // The size is checked again because the file may have grown since its facts were
            // taken.
            if (!current || current->size() > MaxFileSize)
                return false;
        } else if (!isMissingError(GetLastError())) {
            return false;
        }
    }
    return putInPlace(path, change(current), current.has_value());
}

bool replace(const QString& givenPath, const QByteArray& content, std::chrono::milliseconds lockTimeout) {
    const QString path = whereItPoints(givenPath);
    const OwnedHandle lock = takeTurn(path, lockTimeout);
    if (!lock)
        return false;
    bool exists = false;
    {
        // Opened for attributes only and without a size limit, so a file too large for update can
        // still be replaced.
        const OwnedHandle old = open(path, FILE_READ_ATTRIBUTES, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS);
        if (old) {
            const Facts facts = factsOf(old.get());
            if (facts.folder || !facts.disk || facts.readOnly)
                return false;
            exists = true;
        } else if (!isMissingError(GetLastError())) {
            return false;
        }
    }
    return putInPlace(path, content, exists);
}

// Uses the path as given and fails if anything already has that name, leaving it untouched.
bool createNew(const QString& path, const QByteArray& content) {
    OwnedHandle file =
        open(path, GENERIC_WRITE, CREATE_NEW, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT);
    if (!file)
        return false;
    const bool ok = writeAll(file.get(), content) && FlushFileBuffers(file.get());
    file.reset();
    // Reached only for a file made by this call, so deleting it cannot remove someone else's.
    if (!ok)
        DeleteFileW(widePath(path).c_str());
    return ok;
}

} // namespace AtomicFileUpdate
