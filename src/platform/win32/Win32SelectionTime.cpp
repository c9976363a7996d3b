// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "platform/SelectionTime.h"

namespace platform {

// The Windows clipboard has no owner time stamps: taking it never fails for a clock gone ahead.
void freshenSelectionTime() {}

} // namespace platform
