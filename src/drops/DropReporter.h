// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once

#include "drops/DropSummary.h"

#include <QObject>

#include <deque>
#include <functional>

class TitleLine;
class StoreCopier;
struct CopyOutcome;

// Tells the user how each drop ended, once per drop, where there is something to tell: failed copies,
// folders copied without some of their entries, older files moved to the trash, a drop whose data
// could not be read. The message shows on the bar's title line for a few seconds and, for copies, as
// one desktop notification per drop (where the desktop runs a notification service). Plain copies
// pass without a word.
class DropReporter final : public QObject {
    Q_OBJECT
public:
    // Sends a desktop notification: summary and body.
    using Notify = std::function<void(const QString&, const QString&)>;

    // Without `notify`, notifications go to the desktop's service under `appName`.
    DropReporter(StoreCopier& copier, TitleLine& titleLine, const QString& appName, QObject* parent = nullptr,
                 Notify notify = {});

    // A drop has queued `copies` copies (in the copier's order, after those queued before): their
    // outcomes are told together once the last of them has ended. Outcomes are matched to drops by
    // that order alone, so whatever else queues copies on the copier announces them too.
    void expectDrop(qsizetype copies);
    // One copy has ended. An outcome that no drop announced is told on its own.
    void report(const CopyOutcome& outcome);
    // A drop that brought nothing readable: told on the title line.
    void tellUnreadable(const QString& message);

private:
    void tell(const DropSummary& summary);

    TitleLine& m_titleLine;
    Notify m_notify;
    QString m_appName;
    std::deque<DropSummary> m_drops; // announced drops whose copies have not all ended, oldest first
};
