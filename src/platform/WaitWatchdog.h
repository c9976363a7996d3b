// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// A time-out for a call that offers none and can wait forever: the GUI library's connection set-up with
// the X server blocks until the server answers. The watchdog looks at the process once per time-out;
// when in that time it waited rather than worked (less than a tenth of it on the CPU), the start has
// hung: it writes its line to stderr and ends the process with status 1. A process that is merely slow
// (busy, or sharing a loaded machine) keeps going. One implementation per system (posix/), chosen at
// build time; one watchdog at a time.

#include <chrono>
#include <string>

namespace platform {

void armWaitWatchdog(std::chrono::milliseconds timeout, const std::string& line);
void disarmWaitWatchdog();

} // namespace platform
