// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// The menu's "Start at Login" item: its mark shows whether the login entry is there (read when the
// menu opens, since another program may change it), and choosing it adds or removes the entry.

#include <QString>
#include <functional>

namespace platform {
class LoginStart;
}
class QAction;
class QMenu;

// `report` is told why a change failed (the mark then shows the entry as it is).
void bindAutostartItem(QAction& item, QMenu& menu, platform::LoginStart& autostart,
                       const std::function<void(const QString&)>& report);
