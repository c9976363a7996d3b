// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "drops/CopyFeeder.h"

#include "copying/CopyRequest.h"
#include "copying/StoreCopier.h"

// Each drop's copies wait as one list, and m_next marks how far the front list has been handed
// over. Feeding an empty queue hands over a slice directly; the timer takes the rest, turn by
// turn, and stops once nothing waits.
CopyFeeder::CopyFeeder(StoreCopier& copier, QObject* parent)
    : QObject(parent)
    , m_copier(copier) {
    // A zero timer: the next slice after the events that wait, input and paints among them.
    m_turn.setInterval(0);
    connect(&m_turn, &QTimer::timeout, this, &CopyFeeder::handOverSlice);
}

void CopyFeeder::feed(const QList<CopyRequest>& copies) {
    if (copies.isEmpty())
        return;
    const bool wasBusy = busy();
    m_waiting.push_back(copies);
    if (m_waiting.size() == 1)
        handOverSlice();
    tellIfBusyChanged(wasBusy);
}

void CopyFeeder::handOverSlice() {
    const bool wasBusy = busy();
    qsizetype room = kSlice;
    while (room > 0 && !m_waiting.empty()) {
        const QList<CopyRequest>& copies = m_waiting.front();
        // A slice can span drops: with lists of 1,500 and 800 waiting, one turn takes the first
        // whole and 500 of the second, leaving m_next at 500.
        const qsizetype count = std::min(room, copies.size() - m_next);
        m_copier.enqueue(copies.mid(m_next, count));
        m_next += count;
        room -= count;
        if (m_next == copies.size()) {
            m_waiting.pop_front();
            m_next = 0;
        }
    }
    if (m_waiting.empty())
        m_turn.stop();
    else if (!m_turn.isActive())
        m_turn.start();
    tellIfBusyChanged(wasBusy);
}

void CopyFeeder::tellIfBusyChanged(bool wasBusy) {
    if (busy() != wasBusy)
        Q_EMIT busyChanged(busy());
}
