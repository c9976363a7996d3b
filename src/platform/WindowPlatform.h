#pragma once
// The few things the bar needs from the windowing system that Qt does not offer portably.
// One implementation per system, chosen at build time; a port adds a file here, nothing else.

#include <memory>

class QWidget;

class WindowPlatform {
public:
    virtual ~WindowPlatform() = default;

    // Keeps `window` off the task bar and the pager for its whole life, and above ordinary windows.
    // Call before the window is first shown.
    virtual void keepOffTaskbar(QWidget& window) = 0;

    // The implementation for the system the program was built for.
    static std::unique_ptr<WindowPlatform> create();
};
