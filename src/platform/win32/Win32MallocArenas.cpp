// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "platform/MallocArenas.h"

namespace platform {

// Other C libraries size their heaps their own way.
void useOneMallocArena() {}

} // namespace platform
