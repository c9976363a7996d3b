// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// What main() does before and around the application object.

#include <chrono>
#include <functional>
#include <string>

namespace startup {

// How long the X server may take to complete the connection set-up before it counts as not answering.
inline constexpr std::chrono::milliseconds kDisplayAnswerTimeout{3000};

// Why the program cannot show a window here, or empty when it may try: no display named.
std::string displayProblem();

// Held while the GUI library connects to the X display named by DISPLAY, which it does once, in the
// application object's constructor; end() when that is made. The library aborts the process when the
// display refuses, and waits forever for one that does not answer. Meanwhile its messages are held
// back: a refusal ends the start with one line on stderr saying why and status 1, and so does a display
// that leaves the process waiting for kDisplayAnswerTimeout. Once ended, the held messages go out as
// usual. Without an X display to connect to (another platform), it does nothing.
class DisplayConnectWatch {
public:
    DisplayConnectWatch();
    ~DisplayConnectWatch() { end(); }
    DisplayConnectWatch(const DisplayConnectWatch&) = delete;
    DisplayConnectWatch& operator=(const DisplayConnectWatch&) = delete;

    void end();

private:
    bool m_watching = false;
};

// Under a Wayland session no client may place its own window at a screen edge: run through XWayland
// when it is there and the user chose no platform.
void preferX11UnderWayland();

// Qt's raster engine hands a fill of more than 96 spans to the global thread pool in parts, one per
// thread, up to one per core; the text box's scroll bar edge, drawn pixel by pixel, is such a fill. For
// fills this small the parts take microseconds, and each pooled thread would hold a stack and a malloc
// arena for the rest of the day: one helper thread is enough. The bar's own pools are separate.
// Kept: one call, 8 KB on this machine, and the saving grows with the number of cores.
void limitPaintHelperThreads();

// The system's request to end the program (SIGTERM, SIGINT, SIGHUP; on Windows the end of the session
// and a console's Ctrl+C or close) ends it at once: `keep` runs (it saves the notes: the system may end
// the process right after), then the message loop ends without the close steps, so the placement is
// not written.
void endOnTerminationSignals(std::function<void()> keep);

} // namespace startup
