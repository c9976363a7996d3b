// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// The program's icon in the notification area, with the command menu as its menu on every kind of
// tray: a status-notifier host on the session bus shows the menu that Qt exports over D-Bus; in an
// XEmbed tray a right-button press opens it at the mouse. Either way the main window comes to the
// front when the tray reports the menu's request; other clicks do nothing. Without a notification
// area the icon stays off for the whole run and nothing is said: the menu is still there over the bar.

#include <QObject>
#include <QSystemTrayIcon>

class QIcon;
class QMenu;
class QWidget;
class ScreenSource;

class TrayIcon final : public QObject {
    Q_OBJECT
public:
    // `menu` opens at the mouse position that `screen` reports; `mainWindow` is brought to the front
    // first. Make the icon a child of the main window: it leaves the notification area with it.
    TrayIcon(QMenu& menu, QWidget& mainWindow, ScreenSource& screen, const QIcon& icon,
             QObject* parent = nullptr);
    ~TrayIcon() override;

    QSystemTrayIcon& icon() { return *m_trayIcon; }
    // Whether the icon was put into the notification area at start-up, as soon as the message loop ran.
    bool enabled() const { return m_enabled; }

    // What a click on the icon does, by Qt's account of the click: Context brings the main window to
    // the front and opens the menu at the mouse unless it is already up; the rest do nothing.
    void onActivated(QSystemTrayIcon::ActivationReason reason);

private:
    void addToNotificationArea();

    QMenu& m_menu;
    QWidget& m_mainWindow;
    ScreenSource& m_screen;
    QSystemTrayIcon* m_trayIcon = nullptr;
    bool m_enabled = false;
};
