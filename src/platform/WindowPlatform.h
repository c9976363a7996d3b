// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// The few things the bar needs from the windowing system that Qt does not offer portably.
// One implementation per system, chosen at build time; another system adds its file here, nothing else.

#include "platform/DesktopFacts.h"
#include "platform/PanelStruts.h"

#include <functional>
#include <memory>

class QWidget;

class WindowPlatform {
public:
    virtual ~WindowPlatform() = default;

    // Keeps `window` off the task bar and the pager on every showing, also when it is shown again after
    // it was hidden. Call before the window is first shown.
    virtual void keepOffTaskbar(QWidget& window) = 0;

    // Makes `window` part of the desktop like a panel: on every workspace, above ordinary windows, off
    // the task bar and the pager; a press of a mouse button in it gives it the keyboard focus. As a Dock
    // it is also left in place by "show desktop"; as Floating it is one that tiling window managers
    // float where it asks to be. Call before the window is first shown.
    virtual void makeDesktopBar(QWidget& window, BarWindowKind kind) = 0;

    // The window manager and the outputs, read now; all empty where the system tells nothing.
    virtual DesktopFacts desktopFacts() = 0;

    // The struts of every managed window, read now.
    virtual PanelStruts panelStruts() = 0;
    // Calls `changed` (later, from the event loop) whenever the panels' struts may have changed.
    virtual void onPanelStrutsChanged(std::function<void()> changed) = 0;

    // The implementation for the system the program was built for.
    static std::unique_ptr<WindowPlatform> create();
};
