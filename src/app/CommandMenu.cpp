// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "app/CommandMenu.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QWidget>

namespace {

// Builds the popup menu from a constant table. The constructor walks the rows once, adding each
// item to whichever menu is current, and stores the resulting action in the CommandMenu member
// that the row points to. A new item therefore needs both a row and a member, and its place in the
// table decides its place on screen.
enum class Row { Command, Separator, SubmenuBegin, SubmenuEnd };

struct MenuRow {
    Row row;
    const char* name;
    const char* caption; // "&" marks the access key
    bool checkable;
    bool checked;
    // Null only in the SubmenuEnd row, which makes no action; any other row must name a member.
    QAction* CommandMenu::*field;
};

// The menu in display order. The items between SubmenuBegin and SubmenuEnd go into the submenu.
constexpr MenuRow kRows[] = {
    {Row::Command, "pupPaste", "&Paste", false, false, &CommandMenu::pasteItem},
    {Row::Separator, "N3", nullptr, false, false, &CommandMenu::separatorBelowPaste},
    {Row::Command, "pupKeepOpen", "Keep &Open", true, false, &CommandMenu::keepOpenItem},
    {Row::Command, "pupAutoClose", "Auto &Close", true, true, &CommandMenu::autoCloseItem},
    {Row::Command, "pupStartAtLogin", "Start at &Login", true, false, &CommandMenu::startAtLoginItem},
    {Row::Separator, "N2", nullptr, false, false, &CommandMenu::separatorAboveAbout},
    {Row::Command, "pupAbout", "&About", false, false, &CommandMenu::aboutItem},
    {Row::SubmenuBegin, "View1", "View style", false, false, &CommandMenu::viewStyleItem},
    {Row::Command, "pupVwLargeIcons", "&Large Icons", true, false, &CommandMenu::largeIconsItem},
    {Row::Command, "pupVwSmallIcons", "&Small Icons", true, false, &CommandMenu::smallIconsItem},
    {Row::Command, "pupVwList", "List", true, true, &CommandMenu::listItem},
    {Row::Command, "pupVwReport", "&Report", true, false, &CommandMenu::reportItem},
    {Row::SubmenuEnd, nullptr, nullptr, false, false, nullptr},
    {Row::Separator, "N1", nullptr, false, false, &CommandMenu::separatorAboveExit},
    {Row::Command, "pupExit", "E&xit", false, false, &CommandMenu::exitItem},
};

} // namespace

CommandMenu::CommandMenu(QWidget& owner) {
    popupMenu = new QMenu(&owner);
    popupMenu->setObjectName(QStringLiteral("pupTray"));
    QMenu* current = popupMenu;
    for (const MenuRow& r : kRows) {
        QAction* action = nullptr;
        switch (r.row) {
        case Row::Command:
            // Captions are looked up once, at construction, so a translator installed later does
            // not change them.
            action = current->addAction(QCoreApplication::translate("CommandMenu", r.caption));
            action->setCheckable(r.checkable);
            action->setChecked(r.checked);
            break;
        case Row::Separator:
            action = current->addSeparator();
            break;
        case Row::SubmenuBegin:
            viewStyleMenu = current->addMenu(QCoreApplication::translate("CommandMenu", r.caption));
            viewStyleMenu->setObjectName(QString::fromLatin1(r.name));
            // The submenu's own entry in the parent menu, so hiding or disabling it affects the
            // whole submenu.
            action = viewStyleMenu->menuAction();
            // From here rows land in the submenu: after View1 come Large Icons, Small Icons, List
            // and Report, then SubmenuEnd switches back and N1 and Exit go to the top level.
            current = viewStyleMenu;
            break;
        case Row::SubmenuEnd:
            current = popupMenu;
            // Skips the two statements after the switch, which would use a null action and a null
            // member pointer.
            continue;
        }
        action->setObjectName(QString::fromLatin1(r.name));
        this->*(r.field) = action;
    }
    // Shown only where a paste has a place to go (the main window decides).
    pasteItem->setVisible(false);
    // Hidden along with Paste, so the visible menu begins at Keep Open.
    separatorBelowPaste->setVisible(false);
}
