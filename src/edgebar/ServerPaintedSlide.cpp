// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "edgebar/ServerPaintedSlide.h"

#include "platform/ServerBackground.h"

#include <QBrush>
#include <QColor>
#include <QPalette>

ServerPaintedSlide::ServerPaintedSlide(QWidget& window)
    : ServerPaintedSlide(window, &setServerBackground, &clearServerBackground) {}

ServerPaintedSlide::ServerPaintedSlide(QWidget& window, SetBackground set, ClearBackground clear)
    : m_window(&window)
    , m_clear(clear) {
    // A window whose updates are off already is left as it is: this must not turn them on at the end.
    if (!window.updatesEnabled())
        return;
    const QBrush background = window.palette().brush(window.backgroundRole());
    if (background.style() != Qt::SolidPattern || !set(window, background.color()))
        return;
    m_filling = true;
    window.setUpdatesEnabled(false);
}

ServerPaintedSlide::~ServerPaintedSlide() {
    if (!m_filling || !m_window)
        return;
    m_clear(*m_window);
    m_window->setUpdatesEnabled(true); // repaints the whole window once
}
