#pragma once
// What the file view does to one stored entry by its path: rename it and move it to the desktop's trash.
// Paths are in the form of NativeName.h, so an entry whose name is not valid UTF-8 is found under its
// own bytes. posix/ renames with renameat2(2) and trashes through GIO (the freedesktop.org trash, in the
// home trash or the trash at the top of the entry's own file system); dummy/ uses Qt's file classes.

#include <QString>

namespace platform {

// Renames the entry at from to to, never over an existing entry (a dangling link counts as one). 0, or
// the system's error (EEXIST when the new name is taken).
int renameWithoutReplacing(const QString& from, const QString& to);

// Moves the file, folder or link at path (a link itself, not what it points to) to the trash. False, with
// the reason for the user, when it cannot; the entry then stays where it was.
bool moveToTrash(const QString& path, QString& reason);

} // namespace platform
