#pragma once
// What the file view does to one stored entry by its path: rename it, move it to the desktop's trash,
// open it in its default application and run it. Paths are in the form of NativeName.h, so an entry
// whose name is not valid UTF-8 is found under its own bytes. posix/ renames with renameat2(2), and
// trashes, opens and runs through GIO and GLib (the freedesktop.org trash, in the home trash or the
// trash at the top of the entry's own file system; the default applications of the freedesktop.org MIME
// associations; g_spawn_async); dummy/ uses Qt.

#include <QString>
#include <QStringList>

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

// A regular file that the user may run.
bool isExecutableFile(const QString& path);

// Starts program (a path, or a name looked up in PATH) with arguments in workingDir (empty: the
// current one), detached: it outlives the bar and leaves no child behind. False when it cannot start.
bool startProgram(const QString& program, const QStringList& arguments, const QString& workingDir);

} // namespace platform
