// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "platform/ProgramFolder.h"

namespace platform {

// An installed program keeps the user's files in the XDG folders.
bool keepsFilesBesideProgram() {
    return false;
}

} // namespace platform
