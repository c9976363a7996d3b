// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// Where the About window goes: centred on its first showing, and snapped to the screen's edges when the
// user moves it near one. Pure functions, so the rules can be checked without a window system.

#include <QPoint>
#include <QRect>
#include <QSize>

// How near an edge a moved window has to come to be pulled onto it.
constexpr int kScreenSnapDistance = 10;

// The top-left corner that centres a window of `window` outer size on a screen of `screen` size; a
// window larger than the screen starts at 0 in that direction, so its title bar stays reachable.
QPoint centredPosition(QSize screen, QSize window);

// Where a window whose frame was moved to `frame` ends up: a right or bottom edge within `distance`
// pixels of the work area's right or bottom edge lies on it, and a left or top edge within `distance`
// of screen coordinate 0 goes to 0. When both edges of one direction qualify, the left or top one wins,
// which keeps the title bar on the screen. A move to (0, 0) is left alone.
QPoint snappedPosition(QRect frame, QRect workArea, int distance = kScreenSnapDistance);
