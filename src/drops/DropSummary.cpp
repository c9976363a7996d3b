// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "drops/DropSummary.h"

#include <QCoreApplication>
#include <QLocale>

#include <algorithm>

namespace {

// The program speaks English; its numbers are grouped the English way whatever the system's locale.
QString count(qsizetype n) {
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(static_cast<qlonglong>(n));
}

// Takes the list by value, so sorting leaves the summary's own order alone. A single reason goes
// without a count, since message() already puts the number of failures in front. Reasons A once, B
// three times and C once give "B (3), A (1), C (1)".
QString failureReasons(QList<QPair<QString, qsizetype>> reasons) {
    if (reasons.size() == 1)
        return reasons.first().first;
    // The commonest first; among equals, the one seen first.
    std::stable_sort(reasons.begin(), reasons.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    QStringList parts;
    for (const auto& [reason, times] : reasons)
        parts.append(QStringLiteral("%1 (%2)").arg(reason, count(times)));
    return parts.join(QStringLiteral(", "));
}

} // namespace

// A count below one is raised to one, so complete() stays false until an outcome has been added.
DropSummary::DropSummary(qsizetype copies)
    : m_copies(std::max<qsizetype>(copies, 1)) {}

void DropSummary::add(const CopyOutcome& outcome) {
    // Counted for every result, cancelled copies included: complete() compares this with the
    // number queued, and a drop would otherwise never finish.
    ++m_ended;
    m_anyFolder = m_anyFolder || outcome.folder;
    switch (outcome.result) {
    case CopyOutcome::Result::Failed: {
        ++m_failed;
        // One entry per distinct reason, so many failures with the same cause leave the list
        // short.
        const auto known = std::find_if(m_failureReasons.begin(), m_failureReasons.end(),
                                        [&](const auto& entry) { return entry.first == outcome.reason; });
        if (known == m_failureReasons.end())
            m_failureReasons.append({outcome.reason, 1});
        else
            ++known->second;
        break;
    }
    case CopyOutcome::Result::KeptOlder:
        ++m_keptOlder;
        break;
    case CopyOutcome::Result::Copied:
        // Counted independently: a copy that replaced something and also skipped entries adds to
        // both, and message() then names it in two parts.
        m_replaced += outcome.replaced ? 1 : 0;
        m_withoutSome += outcome.skipped.isEmpty() ? 0 : 1;
        break;
    case CopyOutcome::Result::Cancelled:
        break;
    }
    const QString own = outcomeMessage(outcome);
    if (own.isEmpty())
        return;
    // Only the first copy with a message leaves its details, which details() uses when no other
    // copy follows with one.
    if (m_told == 0)
        m_firstDetails = outcomeDetails(outcome);
    ++m_told;
    // The list stops growing at the limit while m_told goes on, and details() works out the "more"
    // line from the difference.
    if (m_firstMessages.size() < kNotificationDetailLines)
        m_firstMessages.append(own);
}

QString DropSummary::message() const {
    if (m_told == 0)
        return {};
    if (m_told == 1)
        return m_firstMessages.first();
    const QString items = m_anyFolder ? QCoreApplication::translate("DropSummary", "items")
                                      : QCoreApplication::translate("DropSummary", "files");
    QStringList parts;
    // The first part names the drop's size; the others only their own counts.
    auto part = [&](qsizetype n, const QString& one, const QString& several) {
        if (n == 0)
            return;
        const QString& what = n == 1 ? one : several;
        // With 5 files, 2 failed and 1 replaced, this gives "2 of 5 files could not be copied:
        // ..." and then "1 replaced an older one, which is in the trash". All values go into one
        // arg() call, which fills the places in a single pass, so a "%1" inside a failure reason
        // stays as it is.
        parts.append(parts.isEmpty()
                         ? QCoreApplication::translate("DropSummary", "%1 of %2 %3 %4")
                               .arg(count(n), count(m_copies), items, what)
                         : QCoreApplication::translate("DropSummary", "%1 %2").arg(count(n), what));
    };
    // Built even when nothing failed; part() then drops it because its count is zero.
    const QString failed = QCoreApplication::translate("DropSummary", "could not be copied: ") +
                           failureReasons(m_failureReasons);
    part(m_failed, failed, failed);
    part(
        m_keptOlder,
        QCoreApplication::translate("DropSummary", "was not copied: the older one could not go to the trash"),
        QCoreApplication::translate("DropSummary",
                                    "were not copied: the older ones could not go to the trash"));
    part(m_withoutSome, QCoreApplication::translate("DropSummary", "was copied without some of its entries"),
         QCoreApplication::translate("DropSummary", "were copied without some of their entries"));
    part(m_replaced,
         QCoreApplication::translate("DropSummary", "replaced an older one, which is in the trash"),
         QCoreApplication::translate("DropSummary", "replaced older ones, which are in the trash"));
    return parts.join(QStringLiteral("; "));
}

QString DropSummary::details() const {
    // Covers a summary with nothing to tell as well, where the details are still empty.
    if (m_told <= 1)
        return m_firstDetails;
    QStringList lines{message()};
    lines.append(m_firstMessages);
    // If 12 copies had a message and 5 were kept, the last line reads "and 7 more".
    if (m_told > m_firstMessages.size())
        lines.append(QCoreApplication::translate("DropSummary", "and %1 more")
                         .arg(count(m_told - m_firstMessages.size())));
    return lines.join(QLatin1Char('\n'));
}
