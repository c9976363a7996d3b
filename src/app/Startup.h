#pragma once
// What main() does before and around the application object.

#include <string>

namespace startup {

// Why the program cannot show a window here, or empty when it can.
std::string displayProblem();

// Under a Wayland session no client may place its own window at a screen edge: run through XWayland
// when it is there and the user chose no platform.
void preferX11UnderWayland();

// SIGTERM and SIGINT end the program at once, like the end of the user's session: the message loop
// ends without the close steps, so nothing is saved.
void endOnTerminationSignals();

} // namespace startup
