// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "about/AboutPlacement.h"

#include <algorithm>
#include <cstdlib>

QPoint centredPosition(QSize screen, QSize window) {
    return QPoint(std::max(0, (screen.width() - window.width()) / 2),
                  std::max(0, (screen.height() - window.height()) / 2));
}

QPoint snappedPosition(QRect frame, QRect workArea, int distance) {
    QPoint p = frame.topLeft();
    if (p == QPoint(0, 0))
        return p;
    // Right and bottom as one past the last pixel, for frame and work area alike.
    const int workRight = workArea.x() + workArea.width();
    const int workBottom = workArea.y() + workArea.height();
    // With workRight 1920, a frame 394 wide at x 1520 ends at 1914, 6 short, so x becomes 1526.
    if (std::abs(p.x() + frame.width() - workRight) <= distance)
        p.setX(workRight - frame.width());
    if (std::abs(p.y() + frame.height() - workBottom) <= distance)
        p.setY(workBottom - frame.height());
    // Tests the frame as given, not p, so an earlier right-edge snap cannot hide a near left edge.
    if (std::abs(frame.x()) <= distance)
        p.setX(0);
    if (std::abs(frame.y()) <= distance)
        p.setY(0);
    return p;
}
