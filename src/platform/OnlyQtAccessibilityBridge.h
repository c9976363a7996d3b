// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// A screen reader finds a program by its registrations with the accessibility bus. Qt registers the
// program once, with its windows. On a desktop built on GTK (XDG_CURRENT_DESKTOP GNOME, MATE, XFCE,
// X-Cinnamon, ...) or with QT_QPA_PLATFORMTHEME=gtk3, Qt loads its GTK 3 platform theme, which
// initialises GTK in this process; GTK's accessibility bridge would then register the program a second
// time, without any window, and a screen reader would list it twice, first empty. Held while the
// application object is made, this keeps every bridge but Qt's out of the process (Linux: GTK's
// NO_AT_BRIDGE switch, xdg/; Windows: no other bridge, nothing to do).

#include <QByteArray>

namespace platform {

class OnlyQtAccessibilityBridge final {
public:
    // Switches the other bridges off for what initialises from now on. Make it before the application
    // object.
    OnlyQtAccessibilityBridge();
    ~OnlyQtAccessibilityBridge() { end(); }
    OnlyQtAccessibilityBridge(const OnlyQtAccessibilityBridge&) = delete;
    OnlyQtAccessibilityBridge& operator=(const OnlyQtAccessibilityBridge&) = delete;

    // Puts the environment back as it was (set to its old value, or unset), so that the programs the
    // bar starts keep their own accessibility; call once the application object is made and before
    // any program is started. Later calls do nothing.
    void end();

private:
    // What the switch replaced, to be put back (Linux); Windows switches nothing and keeps none of it.
    struct Replaced {
        QByteArray value;
        bool wasSet = false;
        bool holding = false;
    };
    Replaced m_replaced;
};

} // namespace platform
