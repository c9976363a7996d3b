// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "framework/Timer.h"

Timer::Timer(QObject* parent)
    : QObject(parent) {
    m_timer.setInterval(kDefaultIntervalMs);
    m_timer.setTimerType(Qt::CoarseTimer);
    connect(&m_timer, &QTimer::timeout, this, &Timer::fire);
}

void Timer::setOnTimer(TNotifyEvent handler) {
    m_onTimer = std::move(handler);
    update();
}

void Timer::setInterval(int ms) {
    m_timer.setInterval(ms);
    update();
}

void Timer::setEnabled(bool on) {
    m_enabled = on;
    update();
}

void Timer::setSuspended(bool suspended) {
    m_suspended = suspended;
    update();
}

void Timer::fire() {
    m_onTimer(this);
}

// Each setter ends here; start() on a running timer begins the interval afresh, so even setting an
// unchanged value postpones the next tick.
void Timer::update() {
    // An interval of 0 counts as off here, since a started QTimer would then fire on every event
    // loop pass.
    if (m_enabled && !m_suspended && m_onTimer.assigned() && m_timer.interval() > 0)
        m_timer.start();
    else
        m_timer.stop();
}
