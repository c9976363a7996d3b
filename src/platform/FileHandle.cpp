// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// The system-neutral half of fileio::Handle; close() is each system's.
#include "platform/FileTransfer.h"

namespace fileio {

Handle& Handle::operator=(Handle&& other) noexcept {
    if (this != &other) {
        close();
        m_native = std::exchange(other.m_native, kNone);
        m_path = std::move(other.m_path);
    }
    return *this;
}

Handle::~Handle() {
    close();
}

} // namespace fileio
