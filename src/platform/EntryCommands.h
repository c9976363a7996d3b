#pragma once
// What the file view does to one stored entry by its path: rename it, move it to the desktop's trash and
// open it in its default application. Paths are in the form of NativeName.h, so an entry whose name is
// not valid UTF-8 is found under its own bytes. posix/ renames with renameat2(2), and trashes and opens
// through GIO (the freedesktop.org trash, in the home trash or the trash at the top of the entry's own
// file system; the default applications of the freedesktop.org MIME associations); dummy/ uses Qt.

#include <QString>

namespace platform {

// Renames the entry at from to to, never over an existing entry (a dangling link counts as one). 0, or
// the system's error (EEXIST when the new name is taken).
int renameWithoutReplacing(const QString& from, const QString& to);

// Moves the file, folder or link at path (a link itself, not what it points to) to the trash. False, with
// the reason for the user, when it cannot; the entry then stays where it was.
bool moveToTrash(const QString& path, QString& reason);

// Starts the application that the desktop associates with the file's type, given the file. False when
// none is known or it cannot be started (the caller may then ask the desktop another way).
bool openWithDefaultApplication(const QString& path);

} // namespace platform
