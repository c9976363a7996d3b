// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "platform/OnlyQtAccessibilityBridge.h"

namespace platform {

// Windows' accessibility is Qt's own (UI Automation); no other toolkit is loaded to add a bridge.
OnlyQtAccessibilityBridge::OnlyQtAccessibilityBridge() = default;

void OnlyQtAccessibilityBridge::end() {}

} // namespace platform
