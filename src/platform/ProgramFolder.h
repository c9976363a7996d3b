// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// Where the system wants a program's own files when it cannot keep them beside itself: on Windows the
// program's folder is always the place (a settings file beside the .exe is how such programs are
// carried around); on XDG systems an installed program uses the user's XDG folders. One implementation
// per system, chosen at build time.

namespace platform {

// True where the settings, the notes and the store folder always lie beside the program.
bool keepsFilesBesideProgram();

} // namespace platform
