// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "platform/DesktopNotifier.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QFileInfo>
#include <QVariantMap>

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
// The server's default time-out.
constexpr int kDefaultTimeout = -1;

} // namespace

// The session's service shows notifications of its own; the tray icon plays no part.
void DesktopNotifier::useTrayIcon(QSystemTrayIcon*) {}

bool sessionBusConfigured() {
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo(runtime + QStringLiteral("/bus")).exists();
}

DesktopNotifier::DesktopNotifier(QString appName)
    : m_appName(std::move(appName)) {}

void DesktopNotifier::notify(const QString& summary, const QString& body) {
    // Without a configured bus the D-Bus library would try to start one (autolaunch) for this call.
    if (!sessionBusConfigured())
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("Notify"));
    call << m_appName << 0u << QStringLiteral("ledgewin") << summary << body << QStringList() << QVariantMap()
         << kDefaultTimeout;
    // No reply is awaited: an absent service only means no notification.
    call.setAutoStartService(true);
    bus.send(call);
}
