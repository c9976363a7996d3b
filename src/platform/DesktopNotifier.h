// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// Desktop notifications through the session's notification service (org.freedesktop.Notifications on
// the session bus). Without a session bus, or without a service on it, notify does nothing: the caller
// has told the user in its own window already. Never blocks: the call is sent without waiting.
class DesktopNotifier final {
public:
    explicit DesktopNotifier(QString appName);

    void notify(const QString& summary, const QString& body);

private:
    QString m_appName;
};

// Whether this process has a session bus to talk to without starting one: an address in the
// environment, or the per-user bus socket in the runtime folder.
bool sessionBusConfigured();
