// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// The pure geometry of the bar's edges: which edge a point is on, what that edge does for a bar docked
// to a given screen edge, and the rubber band a drag shows.

#include "framework/Types.h"

#include <QList>
#include <QRect>

enum TEdgeDragMode : int { edmNone = 0, edmTop = 1, edmBottom = 2, edmLeft = 3, edmRight = 4, edmMove = 5 };

// The edge of (0,0)-(width,height) within the hit distance of (x, y), nearest first, ties going to
// left, right, top, bottom in that order; alNone when every edge is farther. Points outside count too.
TAlign edgeAt(int x, int y, int width, int height);

// What an edge of the bar does, for the screen edge the bar is docked to.
struct EdgeRole {
    TEdgeDragMode drag = edmNone; // the drag a press there starts; edmNone: no drag
    TCursor cursor = crDefault;   // meaningful only when drag != edmNone
};
EdgeRole edgeRole(TAlign docked, TAlign hit);

// The band of a resize: only the dragged side moves, by (dx, dy), and the thickness is held between
// minThickness and maxThickness so that the bar can always be touched again.
Rect resizeBand(TEdgeDragMode mode, Rect start, int dx, int dy, int minThickness, int maxThickness);

// The band of a re-dock: `openSize` thick along the whole of `monitor`'s `newEdge`, or `start` for
// alNone.
Rect redockBand(TAlign newEdge, int openSize, QRect monitor, Rect start);

// Whether the given edge of monitors[index] is one the bar may dock to: an edge along which another
// monitor adjoins (over any length) is a seam the pointer crosses, not an edge of the desktop.
bool isDockEdge(const QList<QRect>& monitors, int index, TAlign edge);

// Where a re-dock released at the desktop point `p` goes: the monitor under the point (the nearest one
// when none is) and its edge within the hit distance, when that is a dock edge; edge alNone otherwise.
struct DockTarget {
    int monitor = -1;
    TAlign edge = alNone;
    bool operator==(const DockTarget&) const = default;
};
DockTarget redockTarget(QPoint p, const QList<QRect>& monitors);
