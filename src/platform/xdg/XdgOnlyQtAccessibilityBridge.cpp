// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "platform/OnlyQtAccessibilityBridge.h"

#include <QtGlobal>

namespace platform {

namespace {

// GTK 3 reads it once, when it initialises, and then starts no bridge of its own; Qt's bridge does
// not read it.
constexpr char kNoGtkBridge[] = "NO_AT_BRIDGE";

} // namespace

OnlyQtAccessibilityBridge::OnlyQtAccessibilityBridge()
    : m_replaced{qgetenv(kNoGtkBridge), qEnvironmentVariableIsSet(kNoGtkBridge), true} {
    qputenv(kNoGtkBridge, "1");
}

void OnlyQtAccessibilityBridge::end() {
    if (!m_replaced.holding)
        return;
    m_replaced.holding = false;
    if (m_replaced.wasSet)
        qputenv(kNoGtkBridge, m_replaced.value);
    else
        qunsetenv(kNoGtkBridge);
}

} // namespace platform
