// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "platform/DisplayProbe.h"

namespace DisplayProbe {

std::string problem(const std::string&, std::chrono::milliseconds) {
    return {};
}

} // namespace DisplayProbe
