// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "platform/DesktopNotifier.h"

// No notification service: the caller has told the user on the bar already.
DesktopNotifier::DesktopNotifier(QString appName)
    : m_appName(std::move(appName)) {}

void DesktopNotifier::notify(const QString& /*summary*/, const QString& /*body*/) {}

bool sessionBusConfigured() {
    return false;
}
