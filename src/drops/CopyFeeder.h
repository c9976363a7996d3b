// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QObject>
#include <QTimer>

#include <deque>

struct CopyRequest;
class StoreCopier;

// Hands the copies of drops to the copier a slice at a time, one slice per turn of the event loop, in
// the order the drops came: queuing 100,000 copies at once kept the GUI thread busy for 60 ms.
class CopyFeeder final : public QObject {
    Q_OBJECT
public:
    // Copies handed over per turn of the event loop (about 1 ms of the GUI thread's time).
    static constexpr qsizetype kSlice = 2000;

    explicit CopyFeeder(StoreCopier& copier, QObject* parent = nullptr);

    // Queues `copies` behind those not yet handed over; the first slice goes to the copier at once.
    void feed(const QList<CopyRequest>& copies);
    // Some copies have not been handed to the copier yet.
    bool busy() const { return !m_waiting.empty(); }

Q_SIGNALS:
    void busyChanged(bool busy);

private:
    void handOverSlice();
    void tellIfBusyChanged(bool wasBusy);

    StoreCopier& m_copier;
    std::deque<QList<CopyRequest>> m_waiting; // drops' copies not yet handed over, oldest first
    qsizetype m_next = 0;                     // the first copy of m_waiting.front() not handed over
    QTimer m_turn;
};
