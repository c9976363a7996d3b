// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "platform/ExclusiveFileLock.h"

namespace platform {

// Without file locks every start counts as the first one; the object only remembers that it holds it.
ExclusiveFileLock::Result ExclusiveFileLock::tryLock(const QString&) {
    m_handle = 0;
    return Result::Taken;
}

void ExclusiveFileLock::unlock() {
    m_handle = -1;
}

} // namespace platform
