// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "platform/NoFolderWatch.h"

namespace platform {

FolderWatch::Events NoFolderWatch::take(bool block) {
    std::unique_lock lock(m_mutex);
    if (block)
        m_woken.wait(lock, [this] { return m_wakePending; });
    // Several wake() calls before this count as one, and a non-blocking take() uses them up too.
    m_wakePending = false;
    return {};
}

void NoFolderWatch::wake() {
    {
        // Without the lock, a take() between testing the flag and sleeping could miss the notify.
        const std::lock_guard lock(m_mutex);
        m_wakePending = true;
    }
    m_woken.notify_all();
}

} // namespace platform
