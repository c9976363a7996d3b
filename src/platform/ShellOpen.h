// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// Opening files and web addresses the way the system's shell does. On Windows the shell itself decides
// what an item is (a program starts, a shortcut is followed, a document opens in its program), through
// ShellExecuteExW (win32/); elsewhere the desktop's default applications (xdg/). One implementation per
// system, chosen at build time.

#include <QString>

class QUrl;

namespace platform {

// True where the shell opens every kind of item itself, so the file view hands each item to
// shellOpenItem instead of deciding by its own launch rules.
bool shellOpensItems();

// Opens the file at `path` with its default action, started in `workingDir` (none named when empty).
// False when nothing could open it (the caller may try another way).
bool shellOpenItem(const QString& path, const QString& workingDir);

// Opens a web address in the user's default browser (the shell's "open" verb); returns at once and
// reports nothing.
void openWebAddress(const QUrl& address);

} // namespace platform
