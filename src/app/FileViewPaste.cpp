// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "app/FileViewPaste.h"

#include "app/BarMenuTrigger.h"
#include "app/CommandMenu.h"
#include "fileview/ShellListView.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>

// Shows the menu's Paste item and the separator below it only while the last menu request came
// from the file view and that view can paste. A request records where it came from, and both a
// clipboard change and the closing of the menu work out the visibility again.
FileViewPaste::FileViewPaste(CommandMenu& menu, BarMenuTrigger& trigger, ShellListView& view, QObject* parent)
    : QObject(parent)
    , m_menu(menu)
    , m_view(view) {
    connect(&trigger, &BarMenuTrigger::requested, this, &FileViewPaste::menuRequested);
    // Hidden again for the next opening, which may come from the tray.
    connect(menu.popupMenu, &QMenu::aboutToHide, this, [this] {
        m_overView = false;
        update();
    });
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &FileViewPaste::update);
    connect(menu.pasteItem, &QAction::triggered, &view, &ShellListView::pasteIntoRoot);
}

void FileViewPaste::menuRequested(QWidget* origin) {
    // isAncestorOf does not count the widget itself, so the view is compared separately; a null
    // origin counts as outside it.
    m_overView = origin && (origin == &m_view || m_view.isAncestorOf(origin));
    update();
}

void FileViewPaste::update() {
    const bool shown = m_overView && m_view.canPaste();
    m_menu.pasteItem->setVisible(shown);
    m_menu.separatorBelowPaste->setVisible(shown);
}
