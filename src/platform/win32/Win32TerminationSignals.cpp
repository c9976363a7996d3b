// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// Not yet written for Windows: no socket, so the system's default handling of an end request stays.
#include "platform/TerminationSignals.h"

namespace platform {

int terminationSignalSocket() {
    return -1;
}

} // namespace platform
