// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "platform/MakeDirectory.h"

#include "platform/NativeName.h"

#include <cerrno>
#include <sys/stat.h>

namespace platform {

int makeDirectory(const QString& path) {
    if (::mkdir(nativeName(path).constData(), 0777) == 0)
        return 0;
    return errno;
}

} // namespace platform
