// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// readdir(3) gives no sizes or times: every entry is listed without facts, and the caller stats it.
#include "platform/FolderWatch.h"

namespace platform {

bool listFolderEntries(const QByteArray& folder, const std::function<void(const ListedEntry& entry)>& take) {
    return listFolder(folder, [&](const char* name, bool surelyFile) {
        take(ListedEntry{name, surelyFile, {}});
    });
}

} // namespace platform
