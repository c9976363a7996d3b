// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// The one command menu: Keep Open, Auto Close, Start at Login, About, the view-style submenu and Exit, and
// Paste above them, hidden unless the menu is opened over the file view while the clipboard holds files.
// The menu holds no logic: the main window connects each action's triggered() to its handler and sets the
// check marks.
//
// A checkable QAction flips its own mark before triggered() is emitted; the handlers set the marks of
// their whole group explicitly, so choosing an already checked item ends with the same marks.

class QAction;
class QMenu;
class QWidget;

struct CommandMenu final {
    // Builds `popupMenu` with its items and their initial marks. The menu is a child of `owner`, which
    // keeps it alive; the pointers below stay valid as long as `owner` does.
    explicit CommandMenu(QWidget& owner);

    QMenu* popupMenu = nullptr;
    QMenu* viewStyleMenu = nullptr; // the submenu that the item viewStyleItem opens

    QAction* pasteItem = nullptr;           // hidden at first
    QAction* separatorBelowPaste = nullptr; // hidden at first
    QAction* keepOpenItem = nullptr;
    QAction* autoCloseItem = nullptr;
    QAction* startAtLoginItem = nullptr;
    QAction* separatorAboveAbout = nullptr;
    QAction* aboutItem = nullptr;
    QAction* viewStyleItem = nullptr;
    QAction* largeIconsItem = nullptr;
    QAction* smallIconsItem = nullptr;
    QAction* listItem = nullptr;
    QAction* reportItem = nullptr;
    QAction* separatorAboveExit = nullptr;
    QAction* exitItem = nullptr;
};
