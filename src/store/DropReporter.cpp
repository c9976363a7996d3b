#include "store/DropReporter.h"

#include "framework/StatusFlash.h"
#include "store/CopyOutcome.h"
#include "store/StoreCopier.h"

DropReporter::DropReporter(StoreCopier& copier, StatusFlash& flash, QString appName, QObject* parent)
    : QObject(parent)
    , m_flash(flash)
    , m_notifier(appName)
    , m_appName(std::move(appName)) {
    connect(&copier, &StoreCopier::copyFinished, this, &DropReporter::report);
}

void DropReporter::report(const CopyOutcome& outcome) {
    const QString message = outcomeMessage(outcome);
    if (message.isEmpty())
        return;
    m_flash.show(message);
    m_notifier.notify(m_appName, outcomeDetails(outcome));
}
