// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// Not yet written for Windows: fails with ERROR_CALL_NOT_IMPLEMENTED, which the user is shown.
#include "platform/MakeDirectory.h"

namespace platform {

int makeDirectory(const QString&) {
    constexpr int kCallNotImplemented = 120;
    return kCallNotImplemented;
}

} // namespace platform
