// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "app/AutostartItem.h"

#include "platform/LoginStart.h"

#include <QAction>
#include <QMenu>

void bindAutostartItem(QAction& item, QMenu& menu, platform::LoginStart& autostart,
                       const std::function<void(const QString&)>& report) {
    item.setChecked(autostart.isEnabled());
    QObject::connect(&menu, &QMenu::aboutToShow, &item,
                     [&item, &autostart] { item.setChecked(autostart.isEnabled()); });
    // The action has flipped its own mark before triggered(); the entry follows it, and the mark then
    // shows what is really on disk.
    QObject::connect(&item, &QAction::triggered, &item, [&item, &autostart, report](bool checked) {
        const QString problem = autostart.setEnabled(checked);
        item.setChecked(autostart.isEnabled());
        if (!problem.isEmpty() && report)
            report(problem);
    });
}
