#include "platform/DesktopNotifier.h"

// No notification service: the caller has told the user on the bar already.
DesktopNotifier::DesktopNotifier(QString appName)
    : m_appName(std::move(appName)) {}

void DesktopNotifier::notify(const QString& /*summary*/, const QString& /*body*/) {}

// Nothing is shown, so the icon is not needed.
void DesktopNotifier::useTrayIcon(QSystemTrayIcon*) {}

bool sessionBusConfigured() {
    return false;
}
