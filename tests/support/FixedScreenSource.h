// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// Fixed monitors with a settable cursor, for tests that place windows without a real desktop.

#include "framework/ScreenSource.h"

class FixedScreenSource final : public ScreenSource {
    Q_OBJECT
public:
    // One monitor at 0,0 of the given size and work area.
    FixedScreenSource(QSize screen, QRect workArea, QObject* parent = nullptr);
    explicit FixedScreenSource(QList<Monitor> monitors, QObject* parent = nullptr);

    QList<Monitor> monitors() const override { return m_monitors; }
    QPoint cursorPos() const override { return m_cursor; }

    void setCursorPos(QPoint p) { m_cursor = p; }
    // The primary monitor's work area.
    void setWorkArea(QRect r);
    void setMonitors(QList<Monitor> monitors);

private:
    QList<Monitor> m_monitors;
    QPoint m_cursor{-1000, -1000};
};
