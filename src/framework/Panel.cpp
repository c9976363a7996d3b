// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "framework/Panel.h"

#include "framework/Cursors.h"

#include <QLayout>
#include <QPainter>

Panel::Panel(Bevels bevels, QWidget* parent)
    : QFrame(parent)
    , m_bevels(bevels) {
    const int frame = bevels == Bevels::OuterAndInner ? 2 : bevels == Bevels::Outer ? 1 : 0;
    setContentsMargins(frame, frame, frame, frame);
}

Panel::~Panel() = default;

void Panel::enableEvents() {
    if (!m_translator)
        m_translator = std::make_unique<EventTranslator>(*this, events, this);
}

void Panel::setCursorId(TCursor cursor) {
    m_cursor = cursor;
    setCursor(toCursorShape(cursor));
}

void Panel::realign() {
    if (QWidget* parent = parentWidget(); parent && parent->layout())
        parent->layout()->activate();
}

void Panel::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    if (m_bevels == Bevels::None)
        return;
    QPainter p(this);
    const QPalette& pal = palette();
    // Raised: light along the top and left, dark along the bottom and right (over the light in the two
    // corners where they meet). One-pixel fills: a drawn line of the bar's length costs a hundred times
    // more, a call per pixel.
    auto bevel = [&](QRect r, const QColor& light, const QColor& dark) {
        p.fillRect(r.left(), r.top(), r.width(), 1, light);
        p.fillRect(r.left(), r.top(), 1, r.height(), light);
        p.fillRect(r.left(), r.bottom(), r.width(), 1, dark);
        p.fillRect(r.right(), r.top(), 1, r.height(), dark);
    };
    QRect r = rect();
    bevel(r, pal.color(QPalette::Light), pal.color(QPalette::Shadow));
    if (m_bevels == Bevels::OuterAndInner)
        bevel(r.adjusted(1, 1, -1, -1), pal.color(QPalette::Midlight), pal.color(QPalette::Dark));
}

void Panel::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    events.onResize(this);
}
