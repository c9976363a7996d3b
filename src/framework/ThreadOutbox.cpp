// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "framework/ThreadOutbox.h"

#include <QCoreApplication>
#include <QEvent>

namespace {
// Only the relay's own events reach it, so any user event type will do.
constexpr QEvent::Type kItemWaiting = QEvent::User;
} // namespace

OutboxRelay::OutboxRelay(QObject* receiver, std::function<void()> takeOne)
    : m_receiver(receiver)
    , m_takeOne(std::move(takeOne)) {
    moveToThread(receiver->thread());
}

void OutboxRelay::notify() {
    // The event is never read: customEvent() does not look at it, so no field the worker wrote is.
    QCoreApplication::postEvent(this, new QEvent(kItemWaiting));
}

void OutboxRelay::takeWaiting() {
    QCoreApplication::sendPostedEvents(this, kItemWaiting);
}

void OutboxRelay::customEvent(QEvent* /*event*/) {
    if (m_receiver)
        m_takeOne();
}
