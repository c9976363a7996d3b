// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "platform/ShellOpen.h"

#include "platform/EntryCommands.h"

#include <QDesktopServices>
#include <QUrl>

namespace platform {

// The file view's launch rules decide (programs, scripts, launchers, documents).
bool shellOpensItems() {
    return false;
}

bool shellOpenItem(const QString& path, const QString& workingDir) {
    return openWithDefaultApplication(path, workingDir);
}

void openWebAddress(const QUrl& address) {
    QDesktopServices::openUrl(address);
}

} // namespace platform
