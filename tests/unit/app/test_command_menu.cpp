// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "app/AppIcon.h"
#include "app/CommandMenu.h"
#include "app/TrayIcon.h"
#include "framework/ScreenSource.h"
#include "support/FixedScreenSource.h"

#include <QAction>
#include <QMenu>
#include <QWidget>
#include <QtTest>

#include <memory>

namespace {

// One line per menu entry, as a user would read it: nesting, name, caption, mark.
QStringList describe(const QMenu& menu, const QString& indent = QString()) {
    QStringList lines;
    for (QAction* a : menu.actions()) {
        QString line = indent + a->objectName() + QLatin1Char(' ');
        if (a->isSeparator())
            line += QStringLiteral("-");
        else
            line += QLatin1Char('"') + a->text() + QLatin1Char('"');
        if (a->isCheckable())
            line += a->isChecked() ? QStringLiteral(" [x]") : QStringLiteral(" [ ]");
        if (!a->isVisible())
            line += QStringLiteral(" (hidden)");
        lines << line;
        if (a->menu())
            lines << describe(*a->menu(), indent + QStringLiteral("  "));
    }
    return lines;
}

// The nine entries that carry out a command; the separators and the View style entry, which only
// opens its submenu, are left out.
QList<QAction*> commands(const CommandMenu& m) {
    return {m.keepOpenItem,   m.autoCloseItem, m.startAtLoginItem, m.aboutItem, m.largeIconsItem,
            m.smallIconsItem, m.listItem,      m.reportItem,       m.exitItem};
}

// The main window with its command menu and tray icon, while another window of the program has the
// focus; `focused` records every window that gets the focus from then on.
struct TrayFixture {
    QWidget mainWindow;
    CommandMenu m{mainWindow};
    FixedScreenSource screen{QSize(800, 800), QRect(0, 0, 800, 800)};
    std::unique_ptr<TrayIcon> tray;
    QWidget other;
    QList<QWindow*> focused;

    explicit TrayFixture(QPoint cursor) {
        mainWindow.setGeometry(0, 700, 800, 100);
        screen.setCursorPos(cursor);
        tray = std::make_unique<TrayIcon>(*m.popupMenu, mainWindow, screen, appIcon(), &mainWindow);
        mainWindow.show();
        other.setGeometry(100, 100, 200, 200);
        other.show();
        other.activateWindow();
    }
    // Call once the other window is active.
    void recordFocus() {
        QObject::connect(qApp, &QGuiApplication::focusWindowChanged, &other,
                         [this](QWindow* w) { focused << w; });
    }
};

} // namespace

class TestCommandMenu final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void menuAsBuilt() {
        QWidget owner;
        const CommandMenu m(owner);
        QCOMPARE(m.popupMenu->objectName(), QStringLiteral("pupTray"));
        const QStringList expected = {
            QStringLiteral("pupPaste \"&Paste\" (hidden)"),
            QStringLiteral("N3 - (hidden)"),
            QStringLiteral("pupKeepOpen \"Keep &Open\" [ ]"),
            QStringLiteral("pupAutoClose \"Auto &Close\" [x]"),
            QStringLiteral("pupStartAtLogin \"Start at &Login\" [ ]"),
            QStringLiteral("N2 -"),
            QStringLiteral("pupAbout \"&About\""),
            QStringLiteral("View1 \"View style\""),
            QStringLiteral("  pupVwLargeIcons \"&Large Icons\" [ ]"),
            QStringLiteral("  pupVwSmallIcons \"&Small Icons\" [ ]"),
            QStringLiteral("  pupVwList \"List\" [x]"),
            QStringLiteral("  pupVwReport \"&Report\" [ ]"),
            QStringLiteral("N1 -"),
            QStringLiteral("pupExit \"E&xit\""),
        };
        QCOMPARE(describe(*m.popupMenu), expected);

        // Each named pointer is the action of that name, so the main window connects the right one.
        const QList<std::pair<QAction*, const char*>> fields = {{m.pasteItem, "pupPaste"},
                                                                {m.separatorBelowPaste, "N3"},
                                                                {m.keepOpenItem, "pupKeepOpen"},
                                                                {m.autoCloseItem, "pupAutoClose"},
                                                                {m.startAtLoginItem, "pupStartAtLogin"},
                                                                {m.separatorAboveAbout, "N2"},
                                                                {m.aboutItem, "pupAbout"},
                                                                {m.viewStyleItem, "View1"},
                                                                {m.largeIconsItem, "pupVwLargeIcons"},
                                                                {m.smallIconsItem, "pupVwSmallIcons"},
                                                                {m.listItem, "pupVwList"},
                                                                {m.reportItem, "pupVwReport"},
                                                                {m.separatorAboveExit, "N1"},
                                                                {m.exitItem, "pupExit"}};
        for (const auto& [action, name] : fields) {
            QVERIFY2(action, name);
            QCOMPARE(action->objectName(), QString::fromLatin1(name));
            QVERIFY(!action->shortcut().count());
            QVERIFY(action->icon().isNull());
        }
        QCOMPARE(m.viewStyleItem->menu(), m.viewStyleMenu);
        // The menu belongs to its owner: it goes when the owner goes.
        QCOMPARE(m.popupMenu->parent(), &owner);
    }

    // The chosen item runs once, after the menu (and its submenu) have closed.
    void choiceRunsOnceAfterTheMenuClosed_data() {
        QTest::addColumn<QString>("item");
        QTest::newRow("top-level item") << "pupAbout";
        QTest::newRow("checkable top-level item") << "pupKeepOpen";
        QTest::newRow("item of the view-style submenu") << "pupVwReport";
    }
    void choiceRunsOnceAfterTheMenuClosed() {
        QFETCH(QString, item);
        QWidget owner;
        const CommandMenu m(owner);
        QStringList ran;
        // Starts as true, so only a handler that ran with both menus closed can clear it.
        bool menusOpenWhenRun = true;
        // The action is captured by value because the loop variable ends with each pass, while the
        // handlers run later.
        for (QAction* a : commands(m))
            connect(a, &QAction::triggered, &owner, [&, a] {
                ran << a->objectName();
                menusOpenWhenRun = m.popupMenu->isVisible() || m.viewStyleMenu->isVisible();
            });

        m.popupMenu->popup(QPoint(100, 100));
        QTRY_VERIFY(m.popupMenu->isVisible());
        // findChild searches nested children too, so it can also find the submenu's action.
        QAction* target = m.popupMenu->findChild<QAction*>(item);
        QMenu* holder = m.popupMenu;
        // actions() holds the menu's own entries only, so pupVwReport isn't in it and has to be
        // clicked in the submenu.
        if (!m.popupMenu->actions().contains(target)) {
            // Open the submenu the way a user does: point at View style.
            QTest::mouseMove(m.popupMenu, m.popupMenu->actionGeometry(m.viewStyleItem).center());
            QTRY_VERIFY(m.viewStyleMenu->isVisible());
            holder = m.viewStyleMenu;
        }
        // actionGeometry is in the coordinates of the menu that holds the action, so the click
        // must go to that same menu.
        QTest::mouseClick(holder, Qt::LeftButton, {}, holder->actionGeometry(target).center());
        // The whole list is compared, so a second run or another item's run seen by then fails as
        // well.
        QTRY_COMPARE(ran, QStringList{item});
        QVERIFY(!menusOpenWhenRun);
        QVERIFY(!m.popupMenu->isVisible());
    }

    // Closing the menu with Escape must not trigger anything; the counter covers all nine
    // commands.
    void noChoiceRunsNothing() {
        QWidget owner;
        const CommandMenu m(owner);
        int ran = 0;
        for (QAction* a : commands(m))
            connect(a, &QAction::triggered, &owner, [&] { ++ran; });
        m.popupMenu->popup(QPoint(100, 100));
        QTRY_VERIFY(m.popupMenu->isVisible());
        QTest::keyClick(m.popupMenu, Qt::Key_Escape);
        QTRY_VERIFY(!m.popupMenu->isVisible());
        QCOMPARE(ran, 0);
    }

    void appIconHasItsThreeSizes() {
        const QIcon icon = appIcon();
        QCOMPARE(icon.availableSizes(), (QList<QSize>{QSize(16, 16), QSize(32, 32), QSize(48, 48)}));
        for (const QSize size : icon.availableSizes())
            QCOMPARE(icon.pixmap(size).size(), size);
        // 24 is not one of the sizes held, and asking for it gives a null image rather than a
        // scaled one.
        QVERIFY(appIconImage(24).isNull());
    }

    // The raw pixels the program shows are the rendered PNGs' pixels: a re-rendered icon whose raw
    // bytes were not made again shows here.
    void appIconPixelsAreThePngs() {
        for (const int size : kAppIconSizes) {
            const QImage png(QStringLiteral(LEDGEWIN_RESOURCES_DIR "/ledgewin-%1.png").arg(size));
            // A PNG that can't be loaded gives a null image, and the message then names its size.
            QVERIFY2(!png.isNull(), qPrintable(QString::number(size)));
            const QImage raw = appIconImage(size);
            // Both sides are brought to one format, as images with equal colours but different
            // formats needn't compare equal.
            QCOMPARE(raw.convertToFormat(QImage::Format_ARGB32), png.convertToFormat(QImage::Format_ARGB32));
        }
    }

    // Offscreen there is no notification area: the program goes on silently with the icon off.
    void trayIconWithoutNotificationArea() {
        QVERIFY(!QSystemTrayIcon::isSystemTrayAvailable());
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        QWidget mainWindow;
        CommandMenu m(mainWindow);
        FixedScreenSource screen(QSize(800, 800), QRect(0, 0, 800, 800));
        TrayIcon tray(*m.popupMenu, mainWindow, screen, appIcon(), &mainWindow);
        QCoreApplication::sendPostedEvents(&tray); // the icon is put up once the loop runs
        QVERIFY(!tray.enabled());
        QVERIFY(!tray.icon().isVisible());
        QCOMPARE(tray.icon().objectName(), QStringLiteral("RzTrayIcon1"));
        QCOMPARE(tray.icon().toolTip(), QStringLiteral("Ledgewin"));
        QCOMPARE(tray.icon().icon().availableSizes().size(), 3);
        // The icon's own menu: Qt exports it to status-notifier hosts and opens it in XEmbed trays.
        QCOMPARE(tray.icon().contextMenu(), m.popupMenu);
    }

    void clicksOnTheIcon_data() {
        QTest::addColumn<QSystemTrayIcon::ActivationReason>("reason");
        QTest::addColumn<bool>("opensMenu");
        QTest::newRow("right press") << QSystemTrayIcon::Context << true;
        QTest::newRow("left click") << QSystemTrayIcon::Trigger << false;
        QTest::newRow("double click") << QSystemTrayIcon::DoubleClick << false;
        QTest::newRow("middle click") << QSystemTrayIcon::MiddleClick << false;
        QTest::newRow("unknown") << QSystemTrayIcon::Unknown << false;
    }
    void clicksOnTheIcon() {
        QFETCH(QSystemTrayIcon::ActivationReason, reason);
        QFETCH(bool, opensMenu);
        TrayFixture f(QPoint(300, 250));
        auto& [mainWindow, m, screen, trayIcon, other, focused] = f;
        TrayIcon& tray = *trayIcon;
        QTRY_COMPARE(QApplication::activeWindow(), &other);

        // The menu takes the focus as soon as it is up, so record whether the main window had it first.
        f.recordFocus();
        Q_EMIT tray.icon().activated(reason);
        if (opensMenu) {
            QTRY_VERIFY(m.popupMenu->isVisible());
            QCOMPARE(m.popupMenu->pos(), QPoint(300, 250));           // its upper left corner at the mouse
            QTRY_VERIFY(focused.contains(mainWindow.windowHandle())); // brought to the front
            // The press that opened it is taken at the moment of the press; another one does nothing.
            screen.setCursorPos(QPoint(20, 20));
            Q_EMIT tray.icon().activated(reason);
            QCOMPARE(m.popupMenu->pos(), QPoint(300, 250));
            m.popupMenu->close();
        } else {
            QCoreApplication::processEvents();
            QVERIFY(!m.popupMenu->isVisible());
            QCOMPARE(QApplication::activeWindow(), &other);
            QVERIFY(focused.isEmpty());
        }
    }

    // In an XEmbed tray Qt opens the context menu at the press and reports the Context activation
    // after it: the main window still comes to the front, and the menu stays where Qt put it.
    void contextAfterQtOpenedTheMenu() {
        TrayFixture f(QPoint(20, 20));
        auto& [mainWindow, m, screen, trayIcon, other, focused] = f;
        TrayIcon& tray = *trayIcon;
        QTRY_COMPARE(QApplication::activeWindow(), &other);
        f.recordFocus();

        m.popupMenu->popup(QPoint(300, 250));
        QTRY_VERIFY(m.popupMenu->isVisible());
        Q_EMIT tray.icon().activated(QSystemTrayIcon::Context);
        QTRY_VERIFY(focused.contains(mainWindow.windowHandle()));
        QVERIFY(m.popupMenu->isVisible());
        QCOMPARE(m.popupMenu->pos(), QPoint(300, 250));
        m.popupMenu->close();
    }
};

QTEST_MAIN(TestCommandMenu)
#include "test_command_menu.moc"
