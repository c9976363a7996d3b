// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// Whether and how the bar can lie along a screen edge on this desktop, decided from what the window
// system reports. Pure: the platform layer reads the facts, this decides.

#include "platform/DesktopFacts.h"

#include <QString>

struct DockingPlan {
    BarWindowKind window = BarWindowKind::Dock;
    bool canDock = true;
    QString problem; // when the bar cannot dock: one sentence for the user that says so and why
};

// Tiling window managers that take a dock into a dock area of their own (ignoring where it asks to
// be) get a floating window, which they leave where it asks. Under XWayland an X window can lie at a
// screen edge only where the compositor's X window manager knows docks; elsewhere the compositor
// places the window itself, and the plan says that the bar cannot dock there.
DockingPlan dockingPlanFor(const DesktopFacts& facts);
