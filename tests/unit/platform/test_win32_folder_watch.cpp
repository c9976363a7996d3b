// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// The Windows folder watch: entries made, renamed, written and removed are reported by name; wake()
// ends a blocked take from another thread; a folder made after it was watched missing is reported; the
// listing gives files and folders.
#include "platform/FolderWatch.h"
#include "platform/NativeName.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <memory>

namespace {

bool writeFile(const QString& path, const QByteArray& data) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// Takes events until name has been reported (or the watch gives nothing more).
bool reported(platform::FolderWatch& watch, const QByteArray& name) {
    for (int round = 0; round < 20; ++round) {
        const platform::FolderWatch::Events events = watch.take(true);
        if (std::find(events.names.begin(), events.names.end(), name) != events.names.end())
            return true;
        if (events.names.empty() && !events.lostTrack)
            return false;
    }
    return false;
}

// Takes events until one says the folder itself changed (or the watch gives nothing more).
bool lostTrack(platform::FolderWatch& watch) {
    for (int round = 0; round < 20; ++round) {
        const platform::FolderWatch::Events events = watch.take(true);
        if (events.lostTrack)
            return true;
        if (events.names.empty())
            return false;
    }
    return false;
}

} // namespace

class TestWin32FolderWatch final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void changesAreReportedByName_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("name");
        QTest::newRow("made") << QStringLiteral("make") << QStringLiteral("new.txt");
        QTest::newRow("written") << QStringLiteral("write") << QStringLiteral("old.txt");
        QTest::newRow("renamed, the new name") << QStringLiteral("rename") << QStringLiteral("renamed.txt");
        QTest::newRow("renamed, the old name") << QStringLiteral("rename") << QStringLiteral("old.txt");
        QTest::newRow("removed") << QStringLiteral("remove") << QStringLiteral("old.txt");
        QTest::newRow("outside the BMP") << QStringLiteral("make") << QStringLiteral("\U0001F600.txt");
        QTest::newRow("folder made") << QStringLiteral("mkdir") << QStringLiteral("sub");
    }
    void changesAreReportedByName() {
        QFETCH(QString, change);
        QFETCH(QString, name);
        QTemporaryDir root;
        const QString old = root.filePath(QStringLiteral("old.txt"));
        QVERIFY(writeFile(old, "old"));
        const auto watch = platform::FolderWatch::make();
        QVERIFY(watch->watch(platform::nativeName(root.path())));
        if (change == QLatin1String("make"))
            QVERIFY(writeFile(root.filePath(name), "new"));
        else if (change == QLatin1String("mkdir"))
            QVERIFY(QDir(root.path()).mkdir(name));
        else if (change == QLatin1String("write"))
            QVERIFY(writeFile(old, "longer content"));
        else if (change == QLatin1String("rename"))
            QVERIFY(QFile::rename(old, root.filePath(QStringLiteral("renamed.txt"))));
        else
            QVERIFY(QFile::remove(old));
        QVERIFY(reported(*watch, platform::nativeName(name)));
    }

    // A folder missing when watched is followed from its parent: its making is reported as lost track.
    void folderMadeAfterItWasMissing() {
        QTemporaryDir top;
        const QString folder = top.filePath(QStringLiteral("lwTemp"));
        const auto watch = platform::FolderWatch::make();
        QVERIFY(!watch->watch(platform::nativeName(folder)));
        QVERIFY(QDir(top.path()).mkdir(QStringLiteral("lwTemp")));
        QVERIFY(lostTrack(*watch));
        QVERIFY(watch->watch(platform::nativeName(folder)));
    }

    void wakeEndsABlockedTake() {
        QTemporaryDir root;
        const auto watch = platform::FolderWatch::make();
        QVERIFY(watch->watch(platform::nativeName(root.path())));
        std::unique_ptr<QThread> taker(QThread::create([&] { watch->take(true); }));
        taker->start();
        watch->wake();
        QVERIFY(taker->wait(10000));
    }

    void listingGivesFilesAndFolders() {
        QTemporaryDir root;
        QVERIFY(writeFile(root.filePath(QStringLiteral("a.txt")), "a"));
        QVERIFY(QDir(root.path()).mkdir(QStringLiteral("folder")));
        QStringList names;
        QVERIFY(
            platform::listFolder(platform::nativeName(root.path()), [&](const char* name, bool surelyFile) {
                names << platform::nameFromNative(name) + (surelyFile ? QStringLiteral(":file") : QString());
            }));
        names.sort();
        QCOMPARE(names, (QStringList{QStringLiteral("a.txt:file"), QStringLiteral("folder")}));
        const auto file =
            platform::shelfEntryFacts(platform::nativeName(root.filePath(QStringLiteral("a.txt"))));
        QVERIFY(file);
        QCOMPARE(file->size, 1);
        QVERIFY(!file->folder);
        const auto folder =
            platform::shelfEntryFacts(platform::nativeName(root.filePath(QStringLiteral("folder"))));
        QVERIFY(folder);
        QVERIFY(folder->folder);
        QVERIFY(!platform::shelfEntryFacts(platform::nativeName(root.filePath(QStringLiteral("gone")))));
    }
};

QTEST_GUILESS_MAIN(TestWin32FolderWatch)
#include "test_win32_folder_watch.moc"
