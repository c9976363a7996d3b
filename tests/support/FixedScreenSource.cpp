// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "support/FixedScreenSource.h"

#include <utility>

// Keeps a monitor list in memory, replaced whole or edited at its first entry; both changes are
// announced by workAreaChanged. The size constructor delegates to the list constructor.
FixedScreenSource::FixedScreenSource(QSize screen, QRect workArea, QObject* parent)
    : FixedScreenSource(QList<Monitor>{{QStringLiteral("fixed"), QRect(QPoint(0, 0), screen), workArea}},
                        parent) {}

FixedScreenSource::FixedScreenSource(QList<Monitor> monitors, QObject* parent)
    : ScreenSource(parent)
    , m_monitors(std::move(monitors)) {}

void FixedScreenSource::setWorkArea(QRect r) {
    if (!m_monitors.isEmpty())
        m_monitors.front().workArea = r;
    // Emitted after the change, so a listener that calls monitors() sees the new area; an empty
    // list emits too.
    Q_EMIT workAreaChanged();
}

void FixedScreenSource::setMonitors(QList<Monitor> monitors) {
    m_monitors = std::move(monitors);
    Q_EMIT workAreaChanged();
}
