// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// Who serves a named pipe, as the system tells it: asked before anything is sent to it.

#include <windows.h>

#include <vector>

namespace platform::win32 {

// Whether the server end of the connected pipe runs as user: the token's user of the server's process,
// or, where the system does not name that process, the owner of the pipe. False when neither is known.
bool pipeServedBy(HANDLE pipe, const std::vector<BYTE>& user);

} // namespace platform::win32
