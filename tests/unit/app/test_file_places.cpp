// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "app/FilePlaces.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Checks the rule that places the settings file, the notes file and the store folder, in two
// halves. The first gives made-up facts to FilePlaces::decide and compares the paths it returns,
// so those rows need no real folders. The second builds a small prefix in a temporary folder and
// checks the facts that FilePlaces::inputsFor gathers from the disk, among them the installed flag
// that decide takes as input.
class TestFilePlaces final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void decide_data() {
        QTest::addColumn<QString>("exe");
        QTest::addColumn<bool>("writable");
        QTest::addColumn<bool>("installed");
        QTest::addColumn<QString>("configHome");
        QTest::addColumn<QString>("dataHome");
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QString>("notes");
        QTest::addColumn<QString>("store");

        QTest::newRow("copy in a writable folder keeps its files beside itself")
            << "/opt/lw/ledgewin" << true << false << "/x/config"
            << "/x/data"
            << "/opt/lw/ledgewin.ini"
            << "/opt/lw/ledgewin.notes.txt"
            << "/opt/lw/lwTemp";
        // Only the last suffix of the program's name gives way: bar.run becomes bar.ini and
        // bar.notes.txt. The store folder is lwTemp whatever the program is called.
        QTest::newRow("renamed copy: names follow the program's name")
            << "/home/u/tools/bar.run" << true << false << ""
            << ""
            << "/home/u/tools/bar.ini"
            << "/home/u/tools/bar.notes.txt"
            << "/home/u/tools/lwTemp";
        QTest::newRow("read-only folder, XDG variables set")
            << "/usr/bin/ledgewin" << false << true << "/x/config"
            << "/x/data"
            << "/x/config/ledgewin/ledgewin.ini"
            << "/x/config/ledgewin/ledgewin.notes.txt"
            << "/x/data/ledgewin/lwTemp";
        QTest::newRow("read-only folder, XDG variables unset")
            << "/usr/bin/ledgewin" << false << false << ""
            << ""
            << "/home/u/.config/ledgewin/ledgewin.ini"
            << "/home/u/.config/ledgewin/ledgewin.notes.txt"
            << "/home/u/.local/share/ledgewin/lwTemp";
        QTest::newRow("relative XDG paths are ignored")
            << "/usr/bin/ledgewin" << false << true << "rel/config"
            << "rel/data"
            << "/home/u/.config/ledgewin/ledgewin.ini"
            << "/home/u/.config/ledgewin/ledgewin.notes.txt"
            << "/home/u/.local/share/ledgewin/lwTemp";
        // Being installed outweighs a writable folder. The trailing slashes also check the joining
        // of paths: "/root/d//" must give "/root/d/ledgewin/lwTemp", with no doubled slash.
        QTest::newRow("installed program writable for root still uses XDG folders")
            << "/usr/bin/ledgewin" << true << true << "/root/c/"
            << "/root/d//"
            << "/root/c/ledgewin/ledgewin.ini"
            << "/root/c/ledgewin/ledgewin.notes.txt"
            << "/root/d/ledgewin/lwTemp";
    }
    void decide() {
        QFETCH(QString, exe);
        QFETCH(bool, writable);
        QFETCH(bool, installed);
        QFETCH(QString, configHome);
        QFETCH(QString, dataHome);
        // The home folder is fixed here, so the fallback rows can expect paths under /home/u
        // whoever runs the test.
        const FilePlaces places =
            FilePlaces::decide({exe, writable, installed, configHome, dataHome, QStringLiteral("/home/u")});
        // QTEST fetches the expected value from the named column itself, so these three columns
        // have no QFETCH above.
        QTEST(places.settingsFile, "settings");
        QTEST(places.notesFile, "notes");
        QTEST(places.storeFolder, "store");
        // Files stay beside the program only when its folder is writable and it is not installed.
        QCOMPARE(places.inXdgFolders, !writable || installed);
    }

    // An installed program is recognised by its desktop entry in <prefix>/share/applications.
    void installedIsSeenFromTheFolders_data() {
        QTest::addColumn<QString>("exeFolder");
        QTest::addColumn<bool>("withEntry");
        QTest::addColumn<bool>("installed");
        QTest::newRow("prefix with the entry") << "bin" << true << true;
        QTest::newRow("prefix without the entry") << "bin" << false << false;
        QTest::newRow("entry beside a folder that is not bin") << "tools" << true << false;
    }
    void installedIsSeenFromTheFolders() {
        QFETCH(QString, exeFolder);
        QFETCH(bool, withEntry);
        QTemporaryDir prefix;
        // Both folders exist in every row, so the rows differ only in the entry file and the name
        // of the program's folder.
        QVERIFY(makeFolders(prefix.path(), {exeFolder, QStringLiteral("share/applications")}));
        if (withEntry)
            QVERIFY(writeFile(prefix.filePath(QStringLiteral("share/applications/ledgewin.desktop"))));
        // No program file is created at this path; the facts have to come from the folders around
        // it.
        const QString exe = prefix.filePath(exeFolder + QStringLiteral("/ledgewin"));
        const FilePlaces::Inputs in = FilePlaces::inputsFor(exe);
        QTEST(in.installed, "installed");
        QVERIFY(in.folderWritable);
        QCOMPARE(in.exePath, exe);
    }
};

// Runs without an application object, so nothing tested here may depend on one or on an event
// loop.
QTEST_APPLESS_MAIN(TestFilePlaces)
#include "test_file_places.moc"
