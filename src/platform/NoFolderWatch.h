// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// A folder watch that reports no events: for systems without change events by name, and where the
// system's watch cannot be set up. take(true) only waits for wake().

#include "platform/FolderWatch.h"

#include <condition_variable>
#include <mutex>

namespace platform {

class NoFolderWatch final : public FolderWatch {
public:
    bool watch(const QByteArray& /*folder*/) override { return false; }
    Events take(bool block) override;
    void wake() override;

private:
    std::mutex m_mutex;
    std::condition_variable m_woken;
    bool m_wakePending = false;
};

} // namespace platform
