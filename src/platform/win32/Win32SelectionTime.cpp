// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "platform/SelectionTime.h"

namespace platform {

void freshenSelectionTime() {}

} // namespace platform
