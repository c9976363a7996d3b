// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// Windows: the listing through FindFirstFileExW, which gives the facts of plain files and folders as well;
// a link's (or an empty file's) facts through the entry's handle; change events by name through
// ReadDirectoryChangesW, overlapped, on the thread that takes them; wake() sets an event that thread waits
// on as well.
//
// The folder's own name is watched in its parent, so that the folder made, removed or renamed is seen
// while it is missing too. The handle on the folder is closed as soon as its read fails: a removed folder
// lingers, pending deletion, while a handle is open on it, and its name cannot be made again.
#include "platform/FolderWatch.h"

#include "platform/NativeName.h"
#include "platform/NoFolderWatch.h"
#include "platform/win32/WinText.h"

#include <QDir>
#include <QFileInfo>

#include <windows.h>

#include <functional>
#include <memory>

namespace platform {

namespace {

using win32::fromWide;
using win32::widePath;

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

QString pathOf(const QByteArray& native) {
    return nameFromNative(native);
}

qint64 msSinceEpoch(FILETIME time) {
    constexpr qint64 kEpochTicks = 116444736000000000LL; // 100-ns ticks from 1601 to 1970
    const qint64 ticks = (qint64(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    return (ticks - kEpochTicks) / 10000;
}

// The name as the folder stores it. A change is reported with the name the changing program used,
// which on a file system that ignores case may differ from the stored one only in case ("A.txt" for
// "a.txt"); the listing knows entries by their stored names. A name no longer there is kept as given.
QString storedName(const QString& folder, const QString& name) {
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileExW(widePath(folder + QLatin1Char('/') + name).c_str(),
                                           FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE)
        return name;
    FindClose(search);
    const QString stored = fromWide(found.cFileName);
    return stored.compare(name, Qt::CaseInsensitive) == 0 ? stored : name;
}

} // namespace

std::optional<FileFacts> shelfEntryFacts(const QByteArray& path) {
    // Opened to follow a link: the facts of what it leads to.
    const HANDLE entry = CreateFileW(widePath(pathOf(path)).c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr,
                                     OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (entry == INVALID_HANDLE_VALUE)
        return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool ok = GetFileInformationByHandle(entry, &info) && GetFileType(entry) == FILE_TYPE_DISK;
    CloseHandle(entry);
    if (!ok)
        return std::nullopt;
    const bool folder = info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY;
    return FileFacts{folder ? 0 : (qint64(info.nFileSizeHigh) << 32) | info.nFileSizeLow,
                     msSinceEpoch(info.ftLastWriteTime), folder};
}

bool listFolderEntries(const QByteArray& folder, const std::function<void(const ListedEntry& entry)>& take) {
    WIN32_FIND_DATAW found{};
    const HANDLE search =
        FindFirstFileExW(widePath(pathOf(folder) + QStringLiteral("/*")).c_str(), FindExInfoBasic, &found,
                         FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (search == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_FILE_NOT_FOUND; // an empty folder of a file system without "."
    do {
        const QString name = fromWide(found.cFileName);
        if (name == QLatin1String(".") || name == QLatin1String(".."))
            continue;
        const QByteArray native = nativeName(name);
        const DWORD attributes = found.dwFileAttributes;
        const bool isFolder = attributes & FILE_ATTRIBUTE_DIRECTORY;
        const qint64 size = (qint64(found.nFileSizeHigh) << 32) | found.nFileSizeLow;
        // The search tells of a link itself, not of what it leads to: a link is opened (shelfEntryFacts).
        // So is an empty file: Wine shows the host's pipes, sockets and devices as empty files, which
        // only opening tells apart.
        if (attributes & FILE_ATTRIBUTE_REPARSE_POINT || (!isFolder && size == 0))
            take(ListedEntry{native.constData(), false, {}});
        else
            take(ListedEntry{native.constData(), !isFolder,
                             FileFacts{isFolder ? 0 : size, msSinceEpoch(found.ftLastWriteTime), isFolder}});
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return true;
}

bool listFolder(const QByteArray& folder,
                const std::function<void(const char* name, bool surelyFile)>& take) {
    return listFolderEntries(folder, [&](const ListedEntry& entry) {
        take(entry.name, entry.facts ? !entry.facts->folder : entry.surelyFile);
    });
}

namespace {

// One overlapped ReadDirectoryChangesW on one folder: started again after each completion.
class DirectoryRead final {
public:
    DirectoryRead()
        : m_done(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
    ~DirectoryRead() {
        stop();
        CloseHandle(m_done);
    }
    DirectoryRead(const DirectoryRead&) = delete;
    DirectoryRead& operator=(const DirectoryRead&) = delete;

    bool ready() const { return m_done != nullptr; }
    HANDLE done() const { return m_done; }
    bool open() const { return m_folder != INVALID_HANDLE_VALUE; }

    bool start(const QString& folder, DWORD filter) {
        stop();
        m_path = folder;
        m_filter = filter;
        m_folder = CreateFileW(widePath(folder).c_str(), FILE_LIST_DIRECTORY, kShareAll, nullptr,
                               OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OVERLAPPED, nullptr);
        return open() && next();
    }

    void stop() {
        if (!open())
            return;
        if (m_busy) {
            CancelIoEx(m_folder, &m_pending);
            DWORD ignored = 0;
            GetOverlappedResult(m_folder, &m_pending, &ignored, TRUE);
        }
        m_busy = false;
        CloseHandle(m_folder);
        m_folder = INVALID_HANDLE_VALUE;
        ResetEvent(m_done);
    }

    // The folder this read follows.
    const QString& path() const { return m_path; }

    // After done() is set: calls take(name, action) for each record and reads on; false when records were
    // lost (too many for the buffer) or the folder cannot be read any more, which then closes the handle.
    bool collect(const std::function<void(const QString& name, DWORD action)>& take) {
        DWORD got = 0;
        const bool ok = GetOverlappedResult(m_folder, &m_pending, &got, FALSE);
        m_busy = false;
        for (DWORD at = 0; ok && got > 0;) {
            const auto* entry = reinterpret_cast<const FILE_NOTIFY_INFORMATION*>(
                reinterpret_cast<const char*>(m_records.get()) + at);
            take(fromWide(entry->FileName, qsizetype(entry->FileNameLength / sizeof(wchar_t))),
                 entry->Action);
            if (entry->NextEntryOffset == 0)
                break;
            at += entry->NextEntryOffset;
        }
        // A removed folder lingers, pending deletion, while a handle is open on it, and may go on
        // reporting: it is let go of once its path no longer opens.
        if (!ok || !stillThere() || !next()) {
            stop();
            return false;
        }
        return got > 0;
    }

private:
    static constexpr DWORD kBufferSize = 64 * 1024;

    bool stillThere() const {
        const HANDLE probe = CreateFileW(widePath(m_path).c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr,
                                         OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (probe == INVALID_HANDLE_VALUE)
            return false;
        CloseHandle(probe);
        return true;
    }

    bool next() {
        m_pending = {};
        m_pending.hEvent = m_done;
        ResetEvent(m_done);
        m_busy = ReadDirectoryChangesW(m_folder, reinterpret_cast<char*>(m_records.get()), kBufferSize, FALSE,
                                       m_filter, nullptr, &m_pending, nullptr);
        return m_busy;
    }

    HANDLE m_done;
    HANDLE m_folder = INVALID_HANDLE_VALUE;
    QString m_path;
    DWORD m_filter = 0;
    OVERLAPPED m_pending{};
    bool m_busy = false;
    // DWORD-aligned, as the system writes the records.
    std::unique_ptr<DWORD[]> m_records = std::make_unique<DWORD[]>(kBufferSize / sizeof(DWORD));
};

class DirectoryChangesWatch final : public FolderWatch {
public:
    DirectoryChangesWatch()
        : m_wake(CreateEventW(nullptr, FALSE, FALSE, nullptr)) {}
    ~DirectoryChangesWatch() override { CloseHandle(m_wake); }
    DirectoryChangesWatch(const DirectoryChangesWatch&) = delete;
    DirectoryChangesWatch& operator=(const DirectoryChangesWatch&) = delete;

    bool canWake() const { return m_wake && m_entries.ready() && m_parent.ready(); }

    bool watch(const QByteArray& folder) override {
        const QFileInfo info(QDir::cleanPath(pathOf(folder)));
        m_leaf = info.isRoot() ? QString() : info.fileName();
        if (!m_leaf.isEmpty())
            m_parent.start(info.path(), FILE_NOTIFY_CHANGE_DIR_NAME);
        else
            m_parent.stop(); // a drive's root: nothing above it
        return m_entries.start(info.filePath(), kEntryFilter);
    }

    Events take(bool block) override {
        Events events;
        const HANDLE waits[] = {m_entries.done(), m_parent.done(), m_wake};
        const DWORD woke = WaitForMultipleObjects(3, waits, FALSE, block ? INFINITE : 0);
        // Both reads are looked at: one wait reports one of them.
        if ((woke == WAIT_OBJECT_0 || WaitForSingleObject(m_entries.done(), 0) == WAIT_OBJECT_0) &&
            m_entries.open()) {
            if (!m_entries.collect([&](const QString& name, DWORD) {
                    events.names.push_back(nativeName(storedName(m_entries.path(), name)));
                }))
                events.lostTrack = true;
        }
        if (WaitForSingleObject(m_parent.done(), 0) == WAIT_OBJECT_0 && m_parent.open()) {
            const bool read = m_parent.collect([&](const QString& name, DWORD) {
                if (name.compare(m_leaf, Qt::CaseInsensitive) == 0)
                    events.lostTrack = true; // the folder itself made, removed or renamed
            });
            if (!read && m_parent.open())
                events.lostTrack = true; // records lost: the folder's among them, perhaps
        }
        return events;
    }

    void wake() override { SetEvent(m_wake); }

private:
    // Size and time changes come with the writes and attribute changes; folders are listed among the files.
    static constexpr DWORD kEntryFilter = FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME |
                                          FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_LAST_WRITE |
                                          FILE_NOTIFY_CHANGE_ATTRIBUTES;

    HANDLE m_wake;
    DirectoryRead m_entries; // the folder's own entries
    DirectoryRead m_parent;  // the folder's name in its parent
    QString m_leaf;          // that name; empty for a drive's root
};

} // namespace

std::unique_ptr<FolderWatch> FolderWatch::make() {
    auto watch = std::make_unique<DirectoryChangesWatch>();
    if (!watch->canWake())
        return std::make_unique<NoFolderWatch>();
    return watch;
}

} // namespace platform
