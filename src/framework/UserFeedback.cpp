// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "framework/UserFeedback.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>

void DesktopFeedback::beep() {
    QApplication::beep();
}

void DesktopFeedback::messageBox(const QString& caption, const QString& text, MessageIcon icon) {
    QMessageBox box(icon == MessageIcon::Error ? QMessageBox::Critical : QMessageBox::NoIcon, caption, text,
                    QMessageBox::Ok);
    box.setObjectName(QStringLiteral("messageBox"));
    if (m_windowIcon)
        box.setWindowIcon(m_windowIcon());
    // exec() runs a nested event loop, so timers and posted events are still handled while the box
    // is open.
    box.exec();
}
