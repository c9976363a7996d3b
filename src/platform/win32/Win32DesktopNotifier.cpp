// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// Windows: a notification is the balloon of the program's icon in the notification area (on Windows 10
// and later the system shows it as a toast of the program).
#include "platform/DesktopNotifier.h"

#include <QPointer>
#include <QSystemTrayIcon>

namespace {
QPointer<QSystemTrayIcon> g_trayIcon;
} // namespace

void DesktopNotifier::useTrayIcon(QSystemTrayIcon* icon) {
    g_trayIcon = icon;
}

DesktopNotifier::DesktopNotifier(QString appName)
    : m_appName(std::move(appName)) {}

void DesktopNotifier::notify(const QString& summary, const QString& body) {
    // An icon that is not in the notification area has no balloon to show.
    if (!g_trayIcon || !g_trayIcon->isVisible() || !QSystemTrayIcon::supportsMessages())
        return;
    g_trayIcon->showMessage(summary, body, QSystemTrayIcon::Information);
}

// There is no session bus on Windows.
bool sessionBusConfigured() {
    return false;
}
