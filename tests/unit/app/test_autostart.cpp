// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "app/AutostartItem.h"
#include "app/CommandMenu.h"
#include "platform/xdg/XdgAutostart.h"
#include "support/TestFiles.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

class TestAutostart final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void entryFile_data() {
        QTest::addColumn<QString>("configHome");
        QTest::addColumn<QString>("entry");
        QTest::newRow("XDG_CONFIG_HOME set") << "/x/cfg"
                                             << "/x/cfg/autostart/ledgewin.desktop";
        QTest::newRow("unset") << ""
                               << "/home/u/.config/autostart/ledgewin.desktop";
        QTest::newRow("relative: ignored") << "cfg"
                                           << "/home/u/.config/autostart/ledgewin.desktop";
    }
    void entryFile() {
        QFETCH(QString, configHome);
        QTEST(XdgAutostart::entryFileFor(configHome, QStringLiteral("/home/u")), "entry");
    }

    // The Exec line starts exactly this program, whatever its path holds.
    void execLineQuotesThePath_data() {
        QTest::addColumn<QString>("exe");
        QTest::addColumn<QString>("exec");
        QTest::newRow("plain") << "/usr/bin/ledgewin"
                               << "Exec=\"/usr/bin/ledgewin\"";
        QTest::newRow("blank") << "/home/u/my tools/ledgewin"
                               << "Exec=\"/home/u/my tools/ledgewin\"";
        QTest::newRow("quote, dollar, backquote") << "/t/a\"b$c`d"
                                                  << "Exec=\"/t/a\\\\\"b\\\\$c\\\\`d\"";
        QTest::newRow("backslash") << "/t/a\\b"
                                   << "Exec=\"/t/a\\\\\\\\b\"";
        QTest::newRow("percent") << "/t/100%/lw"
                                 << "Exec=\"/t/100%%/lw\"";
    }
    void execLineQuotesThePath() {
        QFETCH(QString, exe);
        const QStringList lines = QString::fromUtf8(XdgAutostart::entryText(exe)).split(QLatin1Char('\n'));
        QTEST(lines.filter(QStringLiteral("Exec=")).value(0), "exec");
        QVERIFY(lines.contains(QStringLiteral("[Desktop Entry]")));
        QVERIFY(lines.contains(QStringLiteral("Type=Application")));
    }

    void enableAndDisable() {
        QTemporaryDir dir;
        const QString entry = dir.filePath(QStringLiteral("config/autostart/ledgewin.desktop"));
        XdgAutostart autostart(entry, QStringLiteral("/opt/lw/ledgewin"));
        QVERIFY(!autostart.isEnabled());
        QCOMPARE(autostart.setEnabled(true), QString()); // creates the missing folders
        QVERIFY(autostart.isEnabled());
        QCOMPARE(readFile(entry), XdgAutostart::entryText(QStringLiteral("/opt/lw/ledgewin")));
        QCOMPARE(autostart.setEnabled(false), QString());
        QVERIFY(!QFile::exists(entry));
        QCOMPARE(autostart.setEnabled(false), QString()); // nothing to remove is no failure
        // An entry a desktop's settings switched off counts as off.
        QVERIFY(QDir().mkpath(QFileInfo(entry).absolutePath()));
        QVERIFY(writeFile(entry, "[Desktop Entry]\nType=Application\nExec=ledgewin\nHidden=true\n"));
        QVERIFY(!autostart.isEnabled());
    }

    // The menu item: its mark follows the entry when the menu opens, and choosing it adds or removes it.
    void menuItem() {
        QTemporaryDir dir;
        const QString entry = dir.filePath(QStringLiteral("autostart/ledgewin.desktop"));
        XdgAutostart autostart(entry, QStringLiteral("/opt/lw/ledgewin"));
        QWidget owner;
        CommandMenu menu(owner);
        QStringList reported;
        bindAutostartItem(*menu.startAtLoginItem, *menu.popupMenu, autostart,
                          [&](const QString& message) { reported << message; });
        QAction& item = *menu.startAtLoginItem;
        QVERIFY(!item.isChecked());

        item.trigger();
        QVERIFY(item.isChecked());
        QVERIFY(QFile::exists(entry));
        item.trigger();
        QVERIFY(!item.isChecked());
        QVERIFY(!QFile::exists(entry));

        // Changed from outside: the mark is read again when the menu opens.
        QCOMPARE(autostart.setEnabled(true), QString());
        menu.popupMenu->popup(QPoint(10, 10));
        QTRY_VERIFY(item.isChecked());
        menu.popupMenu->close();

        // A refused change is reported and the mark shows the entry as it is.
        QVERIFY(QFile::remove(entry));
        QVERIFY(QDir().rmdir(QFileInfo(entry).absolutePath()));
        QVERIFY(writeFile(QFileInfo(entry).absolutePath())); // a file where the folder should be
        item.setChecked(false);
        item.trigger();
        QVERIFY(!item.isChecked());
        QCOMPARE(reported.size(), 1);
        QVERIFY(reported.at(0).contains(QStringLiteral("autostart")));
    }
};

QTEST_MAIN(TestAutostart)
#include "test_autostart.moc"
