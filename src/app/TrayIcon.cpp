// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "app/TrayIcon.h"

#include "framework/ScreenSource.h"

#include <QIcon>
#include <QMenu>
#include <QWidget>

TrayIcon::TrayIcon(QMenu& menu, QWidget& mainWindow, ScreenSource& screen, const QIcon& icon, QObject* parent)
    : QObject(parent)
    , m_menu(menu)
    , m_mainWindow(mainWindow)
    , m_screen(screen) {
    m_trayIcon = new QSystemTrayIcon(icon, this);
    m_trayIcon->setObjectName(QStringLiteral("RzTrayIcon1"));
    m_trayIcon->setToolTip(QStringLiteral("Ledgewin"));
    // The menu is the icon's context menu. Where the notification area is a status-notifier host on
    // the session bus, Qt exports it over D-Bus and the host shows it: most such hosts never ask the
    // program to open a menu itself. In an XEmbed tray Qt opens it at a right-button press, and then
    // reports the press as the Context activation.
    m_trayIcon->setContextMenu(&m_menu);
    connect(m_trayIcon, &QSystemTrayIcon::activated, this, &TrayIcon::onActivated);
    // The icon goes into the notification area once the message loop runs, after the bar is on the
    // screen: its window and the hand-over to the notification area cost about 1 M instructions and
    // eight round trips to the X server that the bar's first showing need not wait for.
    QMetaObject::invokeMethod(this, &TrayIcon::addToNotificationArea, Qt::QueuedConnection);
}

void TrayIcon::addToNotificationArea() {
    // A desktop without a notification area at start keeps the icon off for the whole run.
    m_enabled = QSystemTrayIcon::isSystemTrayAvailable();
    if (m_enabled)
        m_trayIcon->show();
}

TrayIcon::~TrayIcon() {
    m_trayIcon->hide();
}

void TrayIcon::onActivated(QSystemTrayIcon::ActivationReason reason) {
    if (reason != QSystemTrayIcon::Context)
        return;
    m_mainWindow.raise();
    m_mainWindow.activateWindow();
    // Qt has already opened the menu in an XEmbed tray; a host that asks instead gets it here. A
    // second press while the menu is up does not stack another one on it.
    if (!m_menu.isVisible())
        m_menu.popup(m_screen.cursorPos());
}
