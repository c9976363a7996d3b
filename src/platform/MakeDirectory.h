// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// Creating one folder with the system's own error code on failure, so the user can be shown that code.
// One implementation per system (posix/: errno, win32/: the Windows error code), chosen at build time.

#include <QString>

namespace platform {

// Creates the folder (not its parents); returns 0 on success, else the system's error code.
int makeDirectory(const QString& path);

} // namespace platform
