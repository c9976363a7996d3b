#pragma once
// What main() does before and around the application object.

#include <chrono>
#include <string>

namespace startup {

// How long the X server may take to complete the connection set-up before it counts as not answering.
inline constexpr std::chrono::milliseconds kDisplayAnswerTimeout{3000};

// Why the program cannot show a window here, or empty when it can: no display named, or an X display
// that refuses or does not answer.
std::string displayProblem();

// Under a Wayland session no client may place its own window at a screen edge: run through XWayland
// when it is there and the user chose no platform.
void preferX11UnderWayland();

// SIGTERM and SIGINT end the program at once, like the end of the user's session: the message loop
// ends without the close steps, so the settings are not written (main() still saves the notes).
void endOnTerminationSignals();

} // namespace startup
