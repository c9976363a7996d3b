// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class QSystemTrayIcon;

// Desktop notifications: on Linux through the session's notification service
// (org.freedesktop.Notifications on the session bus), on Windows as the balloon of the program's icon in
// the notification area. Without a service (or without the icon) notify does nothing: the caller has
// told the user in its own window already. Never blocks: the call is sent without waiting.
class DesktopNotifier final {
public:
    explicit DesktopNotifier(QString appName);

    // The program's icon in the notification area, for a system whose notifications are its balloon;
    // elsewhere ignored. Hand it over once it exists; null takes it back. Not owned.
    static void useTrayIcon(QSystemTrayIcon* icon);

    void notify(const QString& summary, const QString& body);

private:
    QString m_appName;
};

// Whether this process has a session bus to talk to without starting one: an address in the
// environment, or the per-user bus socket in the runtime folder.
bool sessionBusConfigured();
