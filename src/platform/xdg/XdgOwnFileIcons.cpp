// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "platform/OwnFileIcons.h"

namespace platform {

// Icons come from the file's type in the icon theme.
bool hasOwnIcon(const QString&) {
    return false;
}

} // namespace platform
