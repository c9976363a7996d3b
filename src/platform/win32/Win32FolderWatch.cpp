// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// Windows: the listing through FindFirstFileExW, a file's facts and a folder's identity through its
// handle, and change events by name through ReadDirectoryChangesW, overlapped, on the thread that takes
// them; wake() sets an event that thread waits on as well.
#include "platform/FolderWatch.h"

#include "platform/NativeName.h"
#include "platform/NoFolderWatch.h"
#include "platform/win32/WinText.h"

#include <windows.h>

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

bool listFolder(const QByteArray& folder,
                const std::function<void(const char* name, bool surelyFile)>& take) {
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
        // A folder or a link (to a file or a folder) is asked about through shelfEntryFacts.
        const bool plainFile =
            !(found.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY));
        take(nativeName(name).constData(), plainFile);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return true;
}

namespace {

class DirectoryChangesWatch final : public FolderWatch {
public:
    DirectoryChangesWatch()
        : m_wake(CreateEventW(nullptr, FALSE, FALSE, nullptr))
        , m_done(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
    ~DirectoryChangesWatch() override {
        stop();
        CloseHandle(m_wake);
        CloseHandle(m_done);
    }
    DirectoryChangesWatch(const DirectoryChangesWatch&) = delete;
    DirectoryChangesWatch& operator=(const DirectoryChangesWatch&) = delete;

    bool canWake() const { return m_wake && m_done; }

    bool watch(const QByteArray& folder) override {
        stop();
        m_folder = CreateFileW(widePath(pathOf(folder)).c_str(), FILE_LIST_DIRECTORY, kShareAll, nullptr,
                               OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OVERLAPPED, nullptr);
        return m_folder != INVALID_HANDLE_VALUE && start();
    }

    Events take(bool block) override {
        Events events;
        if (m_folder == INVALID_HANDLE_VALUE) {
            if (block)
                WaitForSingleObject(m_wake, INFINITE);
            return events;
        }
        const HANDLE waits[] = {m_done, m_wake};
        const DWORD woke = WaitForMultipleObjects(2, waits, FALSE, block ? INFINITE : 0);
        if (woke == WAIT_OBJECT_0)
            collect(events);
        return events;
    }

    void wake() override { SetEvent(m_wake); }

private:
    // Size and time changes come with the writes and attribute changes; folders are not listed.
    static constexpr DWORD kFilter = FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_SIZE |
                                     FILE_NOTIFY_CHANGE_LAST_WRITE | FILE_NOTIFY_CHANGE_ATTRIBUTES;
    static constexpr DWORD kBufferSize = 64 * 1024;

    bool start() {
        m_pending = {};
        m_pending.hEvent = m_done;
        ResetEvent(m_done);
        m_busy = ReadDirectoryChangesW(m_folder, reinterpret_cast<char*>(m_records.get()), kBufferSize, FALSE,
                                       kFilter, nullptr, &m_pending, nullptr);
        return m_busy;
    }

    void stop() {
        if (m_folder == INVALID_HANDLE_VALUE)
            return;
        if (m_busy) {
            CancelIoEx(m_folder, &m_pending);
            DWORD ignored = 0;
            GetOverlappedResult(m_folder, &m_pending, &ignored, TRUE);
        }
        m_busy = false;
        CloseHandle(m_folder);
        m_folder = INVALID_HANDLE_VALUE;
    }

    void collect(Events& events) {
        DWORD got = 0;
        const bool ok = GetOverlappedResult(m_folder, &m_pending, &got, FALSE);
        m_busy = false;
        if (!ok || got == 0) {
            // Too many changes for the buffer, or the folder went: read it all again.
            events.lostTrack = true;
        } else {
            for (DWORD at = 0;;) {
                const auto* entry = reinterpret_cast<const FILE_NOTIFY_INFORMATION*>(
                    reinterpret_cast<const char*>(m_records.get()) + at);
                const QString name =
                    fromWide(entry->FileName, qsizetype(entry->FileNameLength / sizeof(wchar_t)));
                events.names.push_back(nativeName(name));
                if (entry->NextEntryOffset == 0)
                    break;
                at += entry->NextEntryOffset;
            }
        }
        if (!ok || !start()) {
            stop();
            events.lostTrack = true;
        }
    }

    HANDLE m_wake;
    HANDLE m_done;
    HANDLE m_folder = INVALID_HANDLE_VALUE;
    OVERLAPPED m_pending{};
    bool m_busy = false;
    // DWORD-aligned, as the system writes the records.
    std::unique_ptr<DWORD[]> m_records = std::make_unique<DWORD[]>(kBufferSize / sizeof(DWORD));
};

} // namespace

std::unique_ptr<FolderWatch> FolderWatch::make() {
    auto watch = std::make_unique<DirectoryChangesWatch>();
    if (!watch->canWake())
        return std::make_unique<NoFolderWatch>();
    return watch;
}

} // namespace platform
