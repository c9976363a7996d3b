// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "drops/DropReporter.h"

#include "copying/CopyOutcome.h"
#include "copying/StoreCopier.h"
#include "platform/DesktopNotifier.h"
#include "titleline/TitleLine.h"

DropReporter::DropReporter(StoreCopier& copier, TitleLine& titleLine, const QString& appName, QObject* parent,
                           Notify notify)
    : QObject(parent)
    , m_titleLine(titleLine)
    , m_notify(std::move(notify))
    , m_appName(appName) {
    if (!m_notify) {
        // The lambda owns the notifier, which therefore lives as long as m_notify and serves one
        // message after another.
        m_notify = [notifier = DesktopNotifier(appName)](const QString& summary,
                                                         const QString& body) mutable {
            notifier.notify(summary, body);
        };
    }
    connect(&copier, &StoreCopier::copyFinished, this, &DropReporter::report);
}

void DropReporter::expectDrop(qsizetype copies) {
    // A drop without copies must not wait here: DropSummary raises its count to one, so it would
    // take the first outcome of the next drop, and every later drop would be told with the wrong
    // copies.
    if (copies > 0)
        m_drops.emplace_back(copies);
}

void DropReporter::report(const CopyOutcome& outcome) {
    // The copier runs copies one at a time in the order they were queued, so this outcome belongs to
    // the oldest drop still waiting.
    if (m_drops.empty()) {
        DropSummary single(1);
        single.add(outcome);
        tell(single);
        return;
    }
    m_drops.front().add(outcome);
    if (!m_drops.front().complete())
        return;
    // Taken off the queue before it is told, so that the queue already stands at the next drop
    // while the title line and the notifier run.
    const DropSummary done = std::move(m_drops.front());
    m_drops.pop_front();
    tell(done);
}

void DropReporter::tellUnreadable(const QString& message) {
    m_titleLine.flash(message);
}

void DropReporter::tell(const DropSummary& summary) {
    const QString message = summary.message();
    // An empty message means every copy passed without a word, so no notification goes out either.
    if (message.isEmpty())
        return;
    m_titleLine.flash(message);
    m_notify(m_appName, summary.details());
}
