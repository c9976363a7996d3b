#pragma once

#include "framework/DesktopNotifier.h"

#include <QObject>

class TitleLine;
class StoreCopier;
struct CopyOutcome;

// Tells the user how the copies of a drop ended, where there is something to tell: a failed copy, a
// folder copied without some of its entries, an older file moved to the trash. The message shows on the
// bar's title line for a few seconds and, where the desktop runs a notification service, as a desktop
// notification. Plain copies pass without a word.
class DropReporter final : public QObject {
    Q_OBJECT
public:
    DropReporter(StoreCopier& copier, TitleLine& titleLine, QString appName, QObject* parent = nullptr);

    void report(const CopyOutcome& outcome);

private:
    TitleLine& m_titleLine;
    DesktopNotifier m_notifier;
    QString m_appName;
};
