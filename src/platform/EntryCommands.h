// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// What the file view does to one stored entry by its path: rename it, move it to the desktop's trash,
// open it in its default application and run it. Paths are in the form of NativeName.h, so an entry
// whose name is not valid UTF-8 is found under its own bytes. posix/ renames with renameat2(2), and
// trashes, opens and runs through GIO and GLib (the freedesktop.org trash, in the home trash or the
// trash at the top of the entry's own file system; the default applications of the freedesktop.org MIME
// associations; g_spawn_async); win32/ renames with MoveFileExW (never replacing), trashes to the
// Recycle Bin (SHFileOperationW) and opens through the shell (ShellExecuteExW).

#include <QString>
#include <QStringList>

namespace platform {

// Renames the entry at from to to, never over an existing entry (a dangling link counts as one). 0, or
// the system's error (EEXIST when the new name is taken).
int renameWithoutReplacing(const QString& from, const QString& to);

// Moves the file, folder or link at path (a link itself, not what it points to) to the trash. False, with
// the reason for the user, when it cannot; the entry then stays where it was.
bool moveToTrash(const QString& path, QString& reason);

// Starts the application that the desktop associates with the file's type, given the file, in
// workingDir (empty: the bar's own). False when none is known or it cannot be started (the caller may
// then ask the desktop another way).
bool openWithDefaultApplication(const QString& path, const QString& workingDir);

// Starts the application of the .desktop launcher at path in workingDir, unless the launcher names a
// folder of its own (Path=). False when it is no application launcher or cannot be started.
bool launchDesktopEntry(const QString& path, const QString& workingDir);

// What a launcher shows of itself: its Name (in the user's language) and its Icon (a theme name or a
// path); both empty when the file is no launcher or says nothing.
struct DesktopEntryLook {
    QString name;
    QString icon;
};
DesktopEntryLook desktopEntryLook(const QString& path);

// A regular file that the user may run.
bool isExecutableFile(const QString& path);

// Lets everyone who may read the file run it too (how a desktop marks a launcher as trusted). False
// when the mode cannot be changed.
bool markExecutable(const QString& path);

// Up to bytes bytes from the start of the file; empty when it cannot be read.
QByteArray fileHead(const QString& path, qsizetype bytes);

// Starts program (a path, or a name looked up in PATH) with arguments in workingDir (empty: the
// current one), detached: it outlives the bar and leaves no child behind. False when it cannot start.
bool startProgram(const QString& program, const QStringList& arguments, const QString& workingDir);

} // namespace platform
