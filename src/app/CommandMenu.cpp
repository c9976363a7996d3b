#include "app/CommandMenu.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

namespace {

enum class Row { Command, Separator, SubmenuBegin, SubmenuEnd };

struct MenuRow {
    Row row;
    const char* name;
    const char* caption; // "&" marks the access key
    bool checkable;
    bool checked;
    QAction* CommandMenu::*field;
};

// The menu in display order. The items between SubmenuBegin and SubmenuEnd go into the submenu.
constexpr MenuRow kRows[] = {
    {Row::Command, "pupKeepOpen", "Keep &Open", true, false, &CommandMenu::pupKeepOpen},
    {Row::Command, "pupAutoClose", "Auto &Close", true, true, &CommandMenu::pupAutoClose},
    {Row::Command, "pupStartAtLogin", "Start at &Login", true, false, &CommandMenu::pupStartAtLogin},
    {Row::Separator, "N2", nullptr, false, false, &CommandMenu::N2},
    {Row::Command, "pupAbout", "&About", false, false, &CommandMenu::pupAbout},
    {Row::SubmenuBegin, "View1", "View style", false, false, &CommandMenu::View1},
    {Row::Command, "pupVwLargeIcons", "&Large Icons", true, false, &CommandMenu::pupVwLargeIcons},
    {Row::Command, "pupVwSmallIcons", "&Small Icons", true, false, &CommandMenu::pupVwSmallIcons},
    {Row::Command, "pupVwList", "List", true, true, &CommandMenu::pupVwList},
    {Row::Command, "pupVwReport", "&Report", true, false, &CommandMenu::pupVwReport},
    {Row::SubmenuEnd, nullptr, nullptr, false, false, nullptr},
    {Row::Separator, "N1", nullptr, false, false, &CommandMenu::N1},
    {Row::Command, "pupExit", "E&xit", false, false, &CommandMenu::pupExit},
};

} // namespace

CommandMenu::CommandMenu(QWidget& owner) {
    pupTray = new QMenu(&owner);
    pupTray->setObjectName(QStringLiteral("pupTray"));
    QMenu* current = pupTray;
    for (const MenuRow& r : kRows) {
        QAction* action = nullptr;
        switch (r.row) {
        case Row::Command:
            action = current->addAction(QString::fromLatin1(r.caption));
            action->setCheckable(r.checkable);
            action->setChecked(r.checked);
            break;
        case Row::Separator:
            action = current->addSeparator();
            break;
        case Row::SubmenuBegin:
            View1Menu = current->addMenu(QString::fromLatin1(r.caption));
            View1Menu->setObjectName(QString::fromLatin1(r.name));
            action = View1Menu->menuAction();
            current = View1Menu;
            break;
        case Row::SubmenuEnd:
            current = pupTray;
            continue;
        }
        action->setObjectName(QString::fromLatin1(r.name));
        this->*(r.field) = action;
    }
}
