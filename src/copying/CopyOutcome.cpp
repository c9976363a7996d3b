// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "copying/CopyOutcome.h"

#include <QCoreApplication>

#include "platform/NativeName.h"

namespace {

QString quoted(const QString& name) {
    return QStringLiteral("\u201C%1\u201D").arg(platform::shownName(name));
}

} // namespace

QString outcomeMessage(const CopyOutcome& outcome) {
    const QString name = quoted(outcome.request.name);
    const QString what = outcome.folder ? QCoreApplication::translate("CopyOutcome", "folder ") : QString();
    switch (outcome.result) {
    case CopyOutcome::Result::Cancelled:
        return {};
    case CopyOutcome::Result::Failed:
        return QCoreApplication::translate("CopyOutcome", "Could not copy %1%2: %3")
            .arg(what, name, outcome.reason);
    case CopyOutcome::Result::KeptOlder:
        return QCoreApplication::translate("CopyOutcome",
                                           "Did not copy %1%2: the older one could not go to the trash (%3)")
            .arg(what, name, outcome.reason);
    case CopyOutcome::Result::Copied:
        break;
    }
    QString message;
    if (!outcome.skipped.isEmpty()) {
        const auto count = outcome.skipped.size();
        message = QCoreApplication::translate("CopyOutcome", "Copied folder %1 without %2 %3 (%4)")
                      .arg(name)
                      .arg(count)
                      .arg(count == 1 ? QCoreApplication::translate("CopyOutcome", "item")
                                      : QCoreApplication::translate("CopyOutcome", "items"),
                           outcome.skipped.first());
    }
    if (outcome.replaced) {
        if (message.isEmpty())
            message = QCoreApplication::translate("CopyOutcome", "Replaced %1%2").arg(what, name);
        message += QCoreApplication::translate("CopyOutcome", "; the older one is in the trash");
    }
    return message;
}

QString outcomeDetails(const CopyOutcome& outcome) {
    QStringList lines{outcomeMessage(outcome)};
    if (outcome.skipped.size() > 1) {
        lines.append(outcome.skipped.mid(0, kNotificationDetailLines));
        if (outcome.skipped.size() > kNotificationDetailLines)
            lines.append(QCoreApplication::translate("CopyOutcome", "and %1 more")
                             .arg(outcome.skipped.size() - kNotificationDetailLines));
    }
    return lines.join(QLatin1Char('\n'));
}
