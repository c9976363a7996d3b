// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "platform/ProgramFolder.h"

namespace platform {

// The settings file is the program's path with ".ini", the store folder "lwTemp" beside it.
bool keepsFilesBesideProgram() {
    return true;
}

} // namespace platform
