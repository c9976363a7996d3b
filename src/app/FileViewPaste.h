// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// The command menu's Paste: shown while the menu is open for a request from the file view (a right-click
// on an empty part of it) and the clipboard holds files, kept so while the clipboard changes; it pastes
// into the store folder as the item menu's Paste does. Opened anywhere else (the tray, the text box) the
// menu has no Paste.

#include <QObject>

class BarMenuTrigger;
class ShellListView;
class QWidget;
struct CommandMenu;

class FileViewPaste final : public QObject {
    Q_OBJECT
public:
    // All three outlive this object (the main window owns them).
    explicit FileViewPaste(CommandMenu& menu, BarMenuTrigger& trigger, ShellListView& view,
                           QObject* parent = nullptr);

private:
    void menuRequested(QWidget* origin);
    void update();

    CommandMenu& m_menu;
    ShellListView& m_view;
    bool m_overView = false; // the open menu was asked for over the file view
};
