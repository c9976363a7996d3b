// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// Who the running user is, whether they may write into a folder, and whether a folder is theirs alone,
// as the system decides it. One implementation per system (posix/: the user id, win32/: the SID and access
// lists), chosen at build time.

#include <QString>

namespace platform {

// A short text that tells this machine's users apart (the user id), for names that must not be
// shared between users, such as a local socket's.
QString userKey();

// Whether the running user may make entries in FOLDER, as the system decides it: its permissions, a
// read-only mount, and root's rights all count.
bool mayWriteInto(const QString& folder);

// How far a folder is the running user's alone, looked at without following a symbolic link.
enum class FolderPrivacy {
    Private,      // a folder of the running user's that no one else may enter, list or write
    Missing,      // nothing of that name
    NotAFolder,   // a symbolic link, a file or anything else that is not a folder
    OtherOwner,   // a folder that belongs to someone else
    OpenToOthers, // the user's folder, but its group or others have some access to it
    NotMade,      // missing, and the system refused to make it (no right to write above it)
    Unknown,      // the system does not tell (a folder above it cannot be searched)
};

// What FOLDER is now; never changes anything.
FolderPrivacy folderPrivacy(const QString& folder);

// Makes FOLDER (its parent must exist) open to the running user only, unless an entry of that name is
// there already; then tells what it is. Never follows a link and never changes an existing entry.
FolderPrivacy makePrivateFolder(const QString& folder);

} // namespace platform
