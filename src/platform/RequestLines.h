// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// The lines one peer of the local channel sends (LocalChannel.h), within a bound on all it may send:
// nothing past the bound is read, and a line that would end past it never counts.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

namespace platform {

class RequestLines final {
public:
    // A peer that may send `longest` bytes (> 0) in all.
    explicit RequestLines(qsizetype longest);

    // How many bytes the next read may take: up to one past the bound, which only tells that the bound
    // was passed; 0 once it was.
    qsizetype room() const;

    // Takes bytes that arrived (what is beyond room() is not taken); returns the lines they complete,
    // in order and without their line break.
    QList<QByteArray> take(QByteArrayView bytes);

    // Whether the peer sent more than the bound: its connection is to be closed.
    bool passedBound() const;

private:
    qsizetype m_longest;
    qsizetype m_received = 0; // bytes taken so far
    QByteArray m_pending;     // a line not yet complete
};

} // namespace platform
