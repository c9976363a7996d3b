// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "platform/SelectionTime.h"

namespace platform {

TimeSteps stepsBack(std::uint32_t toolkit, std::uint32_t target) {
    // How far target lies ahead of the toolkit's time around the clock. Less than half of it: target is
    // later (or the same), and the toolkit gets there by itself. Else three equal steps forward around
    // the clock, each less than half of it, end at target.
    const std::uint32_t ahead = target - toolkit;
    if (ahead < 0x80000000u)
        return {};
    const std::uint32_t third = ahead / 3;
    return {3, {toolkit + third, toolkit + 2 * third, target}};
}

} // namespace platform
