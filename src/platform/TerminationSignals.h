// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// The system's request to end the program, handed to the GUI thread. On POSIX: SIGTERM, SIGINT and
// SIGHUP (a hang-up that was ignored when the program started, as under nohup, stays ignored); on
// Windows: the end of the user's session (log-off, shutdown) and a console's Ctrl+C, Ctrl+Break or
// close. One implementation per system, chosen at build time.

#include <functional>

namespace platform {

// Calls `end` on the GUI thread, once, when such a request arrives. The system may end the process
// soon after `end` returns, so `end` keeps what must be kept before it returns. Needs the application
// object; install once. False when nothing could be installed (the system's default handling stays).
bool onTerminationRequest(std::function<void()> end);

} // namespace platform
