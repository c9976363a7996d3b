// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "edgebar/RubberBand.h"

#include <QPainter>
#include <QRegion>

// Shows a rectangle as a hollow window: draw moves the window there and masks away all but the
// border, so paintEvent may fill the whole area. For 100 by 50 pixels the mask cuts out 98 by 48,
// starting at (1, 1). erase only hides the window, and the next draw reuses it.
RubberBand::RubberBand()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowTransparentForInput | Qt::X11BypassWindowManagerHint) {
    setObjectName(QStringLiteral("rubberBand"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void RubberBand::draw(Rect r) {
    const QRect q = r.normalizedQRect();
    setGeometry(q);
    const QRect local(QPoint(0, 0), q.size());
    setMask(QRegion(local).subtracted(QRegion(local.adjusted(1, 1, -1, -1))));
    show();
    raise();
}

void RubberBand::erase() {
    hide();
}

void RubberBand::paintEvent(QPaintEvent*) {
    // A dotted line: alternate black and white pixels, visible on any background.
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.fillRect(rect(), QBrush(Qt::black, Qt::Dense4Pattern));
}
