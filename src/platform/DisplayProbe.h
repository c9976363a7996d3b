// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// Why the display the program is told to use cannot be used: asked once the GUI library has failed to
// connect to it (the library only says that it could not). One implementation per system, like
// WindowPlatform.

#include <chrono>
#include <string>

namespace DisplayProbe {

// Empty when the display named by `display` (DISPLAY's value) accepts a connection and completes the
// connection set-up within `timeout`; otherwise one line saying why not.
std::string problem(const std::string& display, std::chrono::milliseconds timeout);

} // namespace DisplayProbe
