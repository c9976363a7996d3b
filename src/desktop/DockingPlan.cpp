// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "desktop/DockingPlan.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>

namespace {

// i3 puts every dock into its dock area at the top or the bottom of the output, as tall as the dock
// asks and as wide as the output, and tiles the workspace again on each change of its size.
constexpr std::array<QStringView, 1> kManagersWithDockAreas{u"i3"};

bool runsOnXWayland(const DesktopFacts& facts) {
    // XWayland names its outputs XWAYLAND0, XWAYLAND1, ...; an X server of its own names them otherwise.
    return std::any_of(facts.outputNames.begin(), facts.outputNames.end(),
                       [](const QString& name) { return name.startsWith(QLatin1String("XWAYLAND")); });
}

} // namespace

DockingPlan dockingPlanFor(const DesktopFacts& facts) {
    if (runsOnXWayland(facts) && !facts.managerKnowsDocks) {
        const QString who = facts.windowManager.isEmpty()
                                ? QCoreApplication::translate("DockingPlan", "This Wayland compositor")
                                : QCoreApplication::translate("DockingPlan", "This Wayland compositor (%1)")
                                      .arg(facts.windowManager);
        // A floating window is what such compositors place most sensibly: sway tiles any other.
        return {BarWindowKind::Floating, false,
                who + QStringLiteral(" places X11 windows itself: the bar cannot dock to a screen edge here "
                                     "and stays open as an ordinary window")};
    }
    const bool takesDocksIntoArea =
        std::any_of(kManagersWithDockAreas.begin(), kManagersWithDockAreas.end(),
                    [&](QStringView name) { return facts.windowManager == name; });
    return {takesDocksIntoArea ? BarWindowKind::Floating : BarWindowKind::Dock, true, {}};
}
