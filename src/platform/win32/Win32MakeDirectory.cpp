// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "platform/MakeDirectory.h"

#include "platform/win32/WinText.h"

#include <windows.h>

namespace platform {

// The Windows error code itself (183 when a file has the name, 5 when access is denied).
int makeDirectory(const QString& path) {
    if (CreateDirectoryW(win32::widePath(path).c_str(), nullptr))
        return 0;
    return static_cast<int>(GetLastError());
}

} // namespace platform
