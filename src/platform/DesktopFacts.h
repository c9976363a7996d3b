// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// What the window system says about the desktop the bar runs on, as plain data: enough to decide how the
// bar's window can lie along a screen edge there.

#include <QString>
#include <QStringList>

struct DesktopFacts {
    QString windowManager;          // the running window manager's own name; empty when none says it runs
    bool managerKnowsDocks = false; // it lists the dock window type among the hints it supports
    QStringList outputNames;        // the display's outputs, as the toolkit names its screens
};

// How the bar's window presents itself to the window manager.
enum class BarWindowKind {
    Dock,     // a desktop dock: placed where it asks, kept above, left alone by "show desktop"
    Floating, // a utility window, for window managers that lay docks out themselves or tile the rest
};
