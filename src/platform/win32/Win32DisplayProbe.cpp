// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "platform/DisplayProbe.h"

namespace DisplayProbe {

// Windows has no display server to connect to: the desktop is the system's own, so there is never a
// connection problem to explain.
std::string problem(const std::string&, std::chrono::milliseconds) {
    return {};
}

} // namespace DisplayProbe
