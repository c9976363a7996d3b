// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// Which files show a picture of their own rather than their type's: on Windows a program, a shortcut
// and an icon file (the shell draws each from the file itself); on XDG desktops none by extension (a
// launcher's icon is read from the launcher, apart from this). One implementation per system.

#include <QString>

namespace platform {

// True when files with this extension (lower case, no dot) do not share one icon.
bool hasOwnIcon(const QString& suffix);

} // namespace platform
