#pragma once
// The one command menu: Keep Open, Auto Close, Start at Login, About, the view-style submenu and Exit. The
// menu holds no logic: the main window connects each action's triggered() to its handler and sets the check
// marks.
//
// A checkable QAction flips its own mark before triggered() is emitted; the handlers set the marks of
// their whole group explicitly, so choosing an already checked item ends with the same marks.

class QAction;
class QMenu;
class QWidget;

struct CommandMenu final {
    // Builds `pupTray` with its items and their initial marks. The menu is a child of `owner`, which
    // keeps it alive; the pointers below stay valid as long as `owner` does.
    explicit CommandMenu(QWidget& owner);

    QMenu* pupTray = nullptr;
    QMenu* View1Menu = nullptr; // the submenu that the item View1 opens

    QAction* pupKeepOpen = nullptr;
    QAction* pupAutoClose = nullptr;
    QAction* pupStartAtLogin = nullptr;
    QAction* N2 = nullptr;
    QAction* pupAbout = nullptr;
    QAction* View1 = nullptr;
    QAction* pupVwLargeIcons = nullptr;
    QAction* pupVwSmallIcons = nullptr;
    QAction* pupVwList = nullptr;
    QAction* pupVwReport = nullptr;
    QAction* N1 = nullptr;
    QAction* pupExit = nullptr;
};
