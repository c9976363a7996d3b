// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "platform/OwnFileIcons.h"

#include <QStringList>

namespace platform {

// The extensions whose icon the shell takes from the file itself (SHGetFileInfoW), as Qt's own icon
// cache does.
bool hasOwnIcon(const QString& suffix) {
    static const QStringList own = {QStringLiteral("exe"), QStringLiteral("lnk"), QStringLiteral("ico")};
    return own.contains(suffix);
}

} // namespace platform
