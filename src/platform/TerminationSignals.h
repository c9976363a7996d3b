// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// The system's request to end the program (SIGTERM, SIGINT, SIGHUP) turned into something an event loop
// can watch. A hang-up that was ignored when the program started (nohup) stays ignored. One
// implementation per system (posix/), chosen at build time.

namespace platform {

// Installs the handlers once and returns the read end of a socket that becomes readable when such a
// request arrives, or -1 when no socket could be made (the system's default handling then stays). The
// handler only writes a byte, so all other work happens in the GUI thread.
int terminationSignalSocket();

} // namespace platform
