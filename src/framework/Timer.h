// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// A timer whose OnTimer setter starts it: a timer without a handler does not run.

#include "framework/HandlerSlot.h"

#include <QObject>
#include <QTimer>

class Timer final : public QObject {
    Q_OBJECT
public:
    static constexpr int kDefaultIntervalMs = 1000; // one tick a second unless set otherwise
    explicit Timer(QObject* parent = nullptr);

    const TNotifyEvent& onTimer() const { return m_onTimer; }
    void setOnTimer(TNotifyEvent handler);

    int interval() const { return m_timer.interval(); }
    void setInterval(int ms);
    bool enabled() const { return m_enabled; }
    void setEnabled(bool on);
    bool isRunning() const { return m_timer.isActive(); }
    // Holds the ticks back while the owner knows they would have nothing to do, so that an idle
    // program is not woken every second; enabled and handler stay as they are.
    void setSuspended(bool suspended);

    // Runs OnTimer now, as a tick would. Tests drive the timer with it.
    void fire();

private:
    void update();

    QTimer m_timer;
    TNotifyEvent m_onTimer;
    bool m_enabled = true;
    bool m_suspended = false;
};
