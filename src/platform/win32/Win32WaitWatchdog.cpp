// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "platform/WaitWatchdog.h"

namespace platform {

// Without the X server's connection set-up there is no call that waits forever at start.
void armWaitWatchdog(std::chrono::milliseconds, const std::string&) {}
void disarmWaitWatchdog() {}

} // namespace platform
