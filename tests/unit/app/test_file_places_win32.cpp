// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// Where a Windows program keeps its files: always beside itself, in Windows notation, whether or not
// its folder is writable (a settings file beside the .exe is how such programs are carried around).
#include "app/FilePlaces.h"

#include <QtTest>

class TestFilePlacesWin32 final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void besideTheProgram_data() {
        QTest::addColumn<QString>("exe");
        QTest::addColumn<bool>("writable");
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QString>("notes");
        QTest::addColumn<QString>("store");
        QTest::newRow("folder of its own")
            << "C:/Tools/Bar/Ledgewin.exe" << true << "C:\\Tools\\Bar\\Ledgewin.ini"
            << "C:\\Tools\\Bar\\Ledgewin.notes.txt"
            << "C:\\Tools\\Bar\\lwTemp";
        QTest::newRow("root of a drive: one backslash") << "C:/Ledgewin.exe" << true << "C:\\Ledgewin.ini"
                                                        << "C:\\Ledgewin.notes.txt"
                                                        << "C:\\lwTemp";
        QTest::newRow("backslashes in, renamed program") << "D:\\Apps\\bar.exe" << true << "D:\\Apps\\bar.ini"
                                                         << "D:\\Apps\\bar.notes.txt"
                                                         << "D:\\Apps\\lwTemp";
        QTest::newRow("folder not writable: still beside it")
            << "C:/Program Files/Ledgewin/Ledgewin.exe" << false
            << "C:\\Program Files\\Ledgewin\\Ledgewin.ini"
            << "C:\\Program Files\\Ledgewin\\Ledgewin.notes.txt"
            << "C:\\Program Files\\Ledgewin\\lwTemp";
    }
    void besideTheProgram() {
        QFETCH(QString, exe);
        QFETCH(bool, writable);
        FilePlaces::Inputs inputs = FilePlaces::inputsFor(exe); // the system's own rule
        inputs.exePath = exe;
        inputs.folderWritable = writable;
        const FilePlaces places = FilePlaces::decide(inputs);
        QTEST(places.settingsFile, "settings");
        QTEST(places.notesFile, "notes");
        QTEST(places.storeFolder, "store");
        QVERIFY(!places.inXdgFolders);
    }
};

QTEST_GUILESS_MAIN(TestFilePlacesWin32)
#include "test_file_places_win32.moc"
