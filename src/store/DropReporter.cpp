/*
 * Turns each finished copy that has a message into a title line flash plus a desktop notification.
 */
#include "store/DropReporter.h"

#include "framework/TitleLine.h"
#include "store/CopyOutcome.h"
#include "store/StoreCopier.h"

// m_notifier reads appName before m_appName moves from it; this relies on the members' declaration
// order.
DropReporter::DropReporter(StoreCopier& copier, TitleLine& titleLine, QString appName, QObject* parent)
    : QObject(parent)
    , m_titleLine(titleLine)
    , m_notifier(appName)
    , m_appName(std::move(appName)) {
    connect(&copier, &StoreCopier::copyFinished, this, &DropReporter::report);
}

void DropReporter::report(const CopyOutcome& outcome) {
    const QString message = outcomeMessage(outcome);
    if (message.isEmpty())
        return;
    m_titleLine.flash(message);
    m_notifier.notify(m_appName, outcomeDetails(outcome));
}
