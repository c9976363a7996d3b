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
    : m_previous(qgetenv(kNoGtkBridge))
    , m_wasSet(qEnvironmentVariableIsSet(kNoGtkBridge))
    , m_holding(true) {
    qputenv(kNoGtkBridge, "1");
}

void OnlyQtAccessibilityBridge::end() {
    if (!m_holding)
        return;
    m_holding = false;
    if (m_wasSet)
        qputenv(kNoGtkBridge, m_previous);
    else
        qunsetenv(kNoGtkBridge);
}

} // namespace platform
