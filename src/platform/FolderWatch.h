// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// The system calls of the store folder's listing: the entries of a folder, one entry's size and time, and
// change events by name for one folder. posix/ implements them with readdir(3), stat(2) and inotify(7);
// win32/ with FindFirstFileExW (which gives each entry's facts as well), the entry's handle and
// ReadDirectoryChangesW. NoFolderWatch reports nothing, so that the caller reads the whole folder again on
// each change there.

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace platform {

struct FileFacts {
    qint64 size = 0;
    qint64 modifiedMs = 0; // since the epoch
    bool folder = false;

    bool operator==(const FileFacts&) const = default;
};

// The size and time of the regular file or folder at path (a link is followed), or nothing when path is
// neither (gone, a device, a pipe, a socket, a link that leads nowhere).
std::optional<FileFacts> shelfEntryFacts(const QByteArray& path);

// Calls take(name, surelyFile) for every entry of folder but "." and "..": surelyFile when the entry is
// known to be a regular file, false when it is a folder or may be a file or folder (a link, or a type the
// listing does not give; the caller asks shelfEntryFacts). Entries known to be anything else are left
// out. False when the folder cannot be read.
bool listFolder(const QByteArray& folder, const std::function<void(const char* name, bool surelyFile)>& take);

// One entry as the folder's listing tells it.
struct ListedEntry {
    const char* name = nullptr;
    bool surelyFile = false; // as listFolder's, where facts is empty
    // Set where the listing itself gives what shelfEntryFacts would (the Windows folder search, for a
    // plain file or folder): the entry is one, with these facts, and needs no asking.
    std::optional<FileFacts> facts;
};

// listFolder with each entry's facts where the system's listing gives them without opening the entry.
bool listFolderEntries(const QByteArray& folder, const std::function<void(const ListedEntry& entry)>& take);

// Change events by name for one folder, read on one thread; wake() may be called from any thread.
class FolderWatch {
public:
    struct Events {
        std::vector<QByteArray> names; // entries created, removed, renamed, written or changed (repeats)
        bool lostTrack = false;        // events were lost, or the folder went or came: read it all again
    };

    // The system's watch, or one that never reports anything where the system has none.
    static std::unique_ptr<FolderWatch> make();

    virtual ~FolderWatch() = default;
    // Follows folder from now on instead of the one before; false when its changes cannot be followed by
    // name (no such folder, no watch left, no events on this system). The folder itself made, removed,
    // moved or replaced at that path also reports lostTrack, while it is missing too, where the system
    // can tell.
    virtual bool watch(const QByteArray& folder) = 0;
    // The events reported since the last call; with block, waits for at least one or for wake(). The
    // system's watch then waits for the rest of a burst, while it lasts, up to a few milliseconds
    // (wake() ends that too).
    virtual Events take(bool block) = 0;
    // Ends a blocked take(), or the next one if none is blocked.
    virtual void wake() = 0;
};

} // namespace platform
