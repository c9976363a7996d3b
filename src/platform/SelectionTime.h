// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// Taking the clipboard or the primary selection after a client pushed the toolkit's clock ahead. Qt's X11
// code takes a selection with the latest time it has seen in an event and only ever moves that time
// forward; a selection request carries a time of the requestor's own, and GTK file managers send one
// far ahead of the server's clock while a drag of ours is over them. From then on the server ignores
// every attempt to take a selection ("Cannot set X11 selection owner"). x11/ walks Qt's time back to a
// fresh time of the server's; dummy/ has nothing to do.

#include <cstdint>

namespace platform {

// Call just before taking a selection: afterwards the toolkit's time is no later than the server's.
// Cheap when nothing is wrong; does nothing without an X11 display.
void freshenSelectionTime();

// The toolkit's steps from its time to target on a clock that only moves forward (a step counts when it
// is less than half the 32-bit clock ahead): none when target is not behind, else three. Each step is a
// time to set, in order.
struct TimeSteps {
    int count = 0;
    std::uint32_t steps[3] = {};
};
TimeSteps stepsBack(std::uint32_t toolkit, std::uint32_t target);

} // namespace platform
