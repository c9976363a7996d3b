// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "edgebar/EdgeGeometry.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {
// Works out edge hits, resize bands and re-dock targets from plain numbers and rectangles, without
// touching a window or keeping state. A press is turned into an edge by edgeAt and then into a
// drag mode by edgeRole; resizeBand or redockBand gives the rectangle to show for that mode. While
// a re-dock is dragged, redockTarget picks the monitor, reuses edgeAt on it and lets isDockEdge
// reject seams between monitors.
constexpr int kEdgeHitDistance = 10; // how near an edge a point counts as on it
} // namespace

TAlign edgeAt(int x, int y, int width, int height) {
    const std::array<std::pair<int, TAlign>, 4> edges{{
        {std::abs(x), alLeft},
        {std::abs(width - x), alRight},
        {std::abs(y), alTop},
        {std::abs(height - y), alBottom},
    }};
    // Any start value above the hit distance works: an edge this far away or farther could not be
    // a hit anyway.
    int best = 5000;
    TAlign result = alNone;
    for (const auto& [distance, edge] : edges) {
        // Strictly less, so on a tie the earlier entry stays: (4, 4) in a 300 by 40 bar gives
        // alLeft.
        if (distance < best) {
            best = distance;
            result = edge;
        }
    }
    // A distance of exactly 10 still hits; 11 does not.
    return best > kEdgeHitDistance ? alNone : result;
}

namespace {

struct RoleRow {
    TAlign docked;
    TAlign hit;
    EdgeRole role;
};

// Inner edge: resize by that edge. Side edges (across the bar): re-dock. The docked edge itself: nothing.
constexpr std::array<RoleRow, 12> kRoles{{
    {alTop, alBottom, {edmBottom, crSizeNS}},
    {alBottom, alTop, {edmTop, crSizeNS}},
    {alLeft, alRight, {edmRight, crSizeWE}},
    {alRight, alLeft, {edmLeft, crSizeWE}},
    {alTop, alLeft, {edmMove, crDrag}},
    {alTop, alRight, {edmMove, crDrag}},
    {alBottom, alLeft, {edmMove, crDrag}},
    {alBottom, alRight, {edmMove, crDrag}},
    {alLeft, alTop, {edmMove, crDrag}},
    {alLeft, alBottom, {edmMove, crDrag}},
    {alRight, alTop, {edmMove, crDrag}},
    {alRight, alBottom, {edmMove, crDrag}},
}};

} // namespace

EdgeRole edgeRole(TAlign docked, TAlign hit) {
    // Pairs without a row, such as the docked edge itself or a hit of alNone, get the default
    // role, which starts no drag.
    const auto* row = std::find_if(kRoles.begin(), kRoles.end(),
                                   [&](const RoleRow& r) { return r.docked == docked && r.hit == hit; });
    return row == kRoles.end() ? EdgeRole{} : row->role;
}

Rect resizeBand(TEdgeDragMode mode, Rect start, int dx, int dy, int minThickness, int maxThickness) {
    // std::clamp needs its low bound no higher than its high one, so in an area thinner than
    // minThickness the maximum wins.
    const int lo = std::min(minThickness, maxThickness);
    auto clampSize = [&](int size) { return std::clamp(size, lo, maxThickness); };
    Rect r = start;
    switch (mode) {
    case edmLeft:
        // The right side stays put and a negative dx widens: from 100 to 140 with dx -15, the size
        // is 55 and Left becomes 85, if the limits allow it.
        r.Left = r.Right - clampSize(start.width() - dx);
        break;
    case edmRight:
        r.Right = r.Left + clampSize(start.width() + dx);
        break;
    case edmTop:
        r.Top = r.Bottom - clampSize(start.height() - dy);
        break;
    case edmBottom:
        r.Bottom = r.Top + clampSize(start.height() + dy);
        break;
    default:
        break;
    }
    return r;
}

Rect redockBand(TAlign newEdge, int openSize, QRect monitor, Rect start) {
    const Rect m = Rect::fromQRect(monitor);
    switch (newEdge) {
    case alLeft:
        return Rect{m.Left, m.Top, m.Left + openSize, m.Bottom};
    case alRight:
        return Rect{m.Right - openSize, m.Top, m.Right, m.Bottom};
    case alTop:
        return Rect{m.Left, m.Top, m.Right, m.Top + openSize};
    case alBottom:
        return Rect{m.Left, m.Bottom - openSize, m.Right, m.Bottom};
    default:
        return start;
    }
}

bool isDockEdge(const QList<QRect>& monitors, int index, TAlign edge) {
    const Rect m = Rect::fromQRect(monitors.at(index));
    // Two extents overlap over some length (a shared corner point alone does not count).
    auto overlap = [](int a0, int a1, int b0, int b1) { return std::min(a1, b1) > std::max(a0, b0); };
    for (int i = 0; i < monitors.size(); ++i) {
        if (i == index)
            continue;
        const Rect o = Rect::fromQRect(monitors.at(i));
        // Adjoining means equal coordinates, so monitors with a gap between them share no seam.
        const bool shared =
            (edge == alLeft && o.Right == m.Left && overlap(m.Top, m.Bottom, o.Top, o.Bottom)) ||
            (edge == alRight && o.Left == m.Right && overlap(m.Top, m.Bottom, o.Top, o.Bottom)) ||
            (edge == alTop && o.Bottom == m.Top && overlap(m.Left, m.Right, o.Left, o.Right)) ||
            (edge == alBottom && o.Top == m.Bottom && overlap(m.Left, m.Right, o.Left, o.Right));
        if (shared)
            return false;
    }
    // Rejects alNone and relies on the four edges lying between alTop and alRight in TAlign.
    return edge >= alTop && edge <= alRight;
}

DockTarget redockTarget(QPoint p, const QList<QRect>& monitors) {
    if (monitors.isEmpty())
        return {};
    auto distance = [&](const QRect& r) {
        // QRect::right() is the last column inside, so a point within the monitor gives 0.
        const int dx = std::max({r.left() - p.x(), 0, p.x() - r.right()});
        const int dy = std::max({r.top() - p.y(), 0, p.y() - r.bottom()});
        return dx + dy;
    };
    int index = 0;
    // Of equally near monitors the lowest index is kept.
    for (int i = 1; i < monitors.size(); ++i)
        if (distance(monitors.at(i)) < distance(monitors.at(index)))
            index = i;
    const QRect& m = monitors.at(index);
    const TAlign edge = edgeAt(p.x() - m.x(), p.y() - m.y(), m.width(), m.height());
    // The monitor index is returned even without an edge; redockBand then answers alNone with the
    // start rectangle.
    if (edge == alNone || !isDockEdge(monitors, index, edge))
        return {index, alNone};
    return {index, edge};
}
