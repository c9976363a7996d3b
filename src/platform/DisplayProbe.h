#pragma once
// Whether the display the program is told to use answers, asked before the GUI library connects (which
// aborts the process when it cannot). One implementation per system, like WindowPlatform.

#include <chrono>
#include <string>

namespace DisplayProbe {

// Empty when the display named by `display` (DISPLAY's value) accepts a connection and completes the
// connection set-up within `timeout`; otherwise one line saying why not.
std::string problem(const std::string& display, std::chrono::milliseconds timeout);

} // namespace DisplayProbe
