// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once

#include "copying/CopyOutcome.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// How the copies of one drop ended, gathered one outcome at a time, and the one message the user is
// told about the whole drop. It keeps counts and the first few messages, not the outcomes, so a drop
// of 100,000 files costs no more to tell than a drop of ten.
class DropSummary final {
public:
    // `copies`: how many copies the drop queued (at least one).
    explicit DropSummary(qsizetype copies);

    // Takes the outcome of one of the drop's copies, in any order.
    void add(const CopyOutcome& outcome);
    // Every copy of the drop has ended.
    bool complete() const { return m_ended >= m_copies; }

    // One line for the title line: a single outcome's own message when only one copy has something to
    // tell, else counts ("3 of 100,000 files could not be copied: No such file or directory"); empty
    // when nothing needs telling.
    QString message() const;
    // The notification's text: the message, then the first few copies' own messages and how many more.
    QString details() const;

private:
    qsizetype m_copies;
    qsizetype m_ended = 0;
    qsizetype m_failed = 0;
    qsizetype m_keptOlder = 0;
    qsizetype m_replaced = 0;
    qsizetype m_withoutSome = 0; // folders copied without some of their entries
    qsizetype m_told = 0;        // copies with a message of their own
    bool m_anyFolder = false;
    QList<QPair<QString, qsizetype>> m_failureReasons; // in the order first seen
    QStringList m_firstMessages;                       // of the first copies with a message
    QString m_firstDetails;                            // the first such copy's own details
};
