// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "desktop/MonitorWorkArea.h"

#include <algorithm>

namespace {

// The band a thickness and a start/end pair reserve; null when either has no extent.
QRect band(int x, int y, int width, int height) {
    return width > 0 && height > 0 ? QRect(x, y, width, height) : QRect();
}

} // namespace

QRect monitorWorkArea(QRect monitor, const PanelStruts& panels) {
    const int rootW = panels.root.width();
    const int rootH = panels.root.height();
    QRect area = monitor;
    for (const Strut& s : panels.struts) {
        // Exclusive right/bottom edges make the cuts simple.
        int left = area.left(), top = area.top(), right = area.x() + area.width(),
            bottom = area.y() + area.height();
        const QRect leftBand = band(0, s.leftStartY, s.left, s.leftEndY - s.leftStartY + 1);
        const QRect rightBand =
            band(rootW - s.right, s.rightStartY, s.right, s.rightEndY - s.rightStartY + 1);
        const QRect topBand = band(s.topStartX, 0, s.topEndX - s.topStartX + 1, s.top);
        const QRect bottomBand =
            band(s.bottomStartX, rootH - s.bottom, s.bottomEndX - s.bottomStartX + 1, s.bottom);
        if (leftBand.intersects(monitor))
            left = std::max(left, s.left);
        if (rightBand.intersects(monitor))
            right = std::min(right, rootW - s.right);
        if (topBand.intersects(monitor))
            top = std::max(top, s.top);
        if (bottomBand.intersects(monitor))
            bottom = std::min(bottom, rootH - s.bottom);
        if (right > left && bottom > top) // a panel that claims the whole monitor is taken for a fault
            area = QRect(left, top, right - left, bottom - top);
    }
    return area;
}

QRect combinedWorkArea(QRect fromToolkit, QRect fromStruts) {
    if (!fromStruts.isValid())
        return fromToolkit;
    const QRect both = fromToolkit.intersected(fromStruts);
    return both.isEmpty() ? fromToolkit : both;
}
