// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "look/GradientPanel.h"

#include "look/BarColours.h"

#include <QEvent>
#include <QLinearGradient>
#include <QPainter>

// Paints a vertical gradient and keeps one child's text colour in step with it. Both come from
// barColours(palette()), worked out afresh for each paint and each title update, so no stored
// colour can go stale.
GradientPanel::GradientPanel(QWidget* parent)
    : QWidget(parent) {}

void GradientPanel::setTitle(QWidget* title) {
    m_title = title;
    colourTitle();
}

void GradientPanel::colourTitle() {
    // Null before setTitle, and again once the title is destroyed, since QPointer clears itself.
    if (!m_title)
        return;
    // Only this role is set on the title; it inherits every other one.
    QPalette pal;
    pal.setColor(QPalette::WindowText, barColours(palette()).text);
    m_title->setPalette(pal);
}

void GradientPanel::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // colourTitle changes the title's palette, not this panel's, so it does not set off this
    // branch again.
    if (event->type() == QEvent::PaletteChange)
        colourTitle();
}

void GradientPanel::paintEvent(QPaintEvent*) {
    const BarColours colours = barColours(palette());
    QPainter p(this);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, colours.top);
    gradient.setColorAt(1, colours.bottom);
    p.fillRect(rect(), gradient);
}
