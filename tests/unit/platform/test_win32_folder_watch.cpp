// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// The Windows folder watch: entries made, renamed, written and removed are reported by name; wake()
// ends a blocked take from another thread; a folder made after it was watched missing is reported; the
// listing gives files and folders.
#include "platform/FolderWatch.h"
#include "platform/NativeName.h"
#include "support/TestFiles.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <memory>

namespace {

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

// Starts the host's sh on script, under Wine, which does not wait for a host program: the script then
// makes the returned mark. Empty when it cannot start.
QString startHostShell(const QString& folder, const QString& script) {
    const QString mark = folder + QStringLiteral("/.done");
    const QString host = QString(mark).remove(0, 2); // "Z:/tmp/..." is the host's "/tmp/..."
    if (!QProcess::startDetached(QStringLiteral("Z:\\bin\\sh"),
                                 {QStringLiteral("-c"), script + QStringLiteral(" && touch ") + host}))
        return {};
    return mark;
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

    // The search's own facts come with plain files and folders; an empty file is left to shelfEntryFacts,
    // as Wine shows the host's pipes, sockets and devices so, and only opening one tells.
    void listingGivesFilesAndFolders() {
        // Under Wine in the host's /tmp, where the host's sh makes a named pipe.
        const bool pipe = runsUnderWine();
        QTemporaryDir root(pipe ? QStringLiteral("Z:/tmp/lw-listing-XXXXXX")
                                : QDir::tempPath() + "/lw-XXXXXX");
        QVERIFY(root.isValid());
        QVERIFY(writeFile(root.filePath(QStringLiteral("a.txt")), "abc"));
        QVERIFY(writeFile(root.filePath(QStringLiteral("empty")), ""));
        QVERIFY(QDir(root.path()).mkdir(QStringLiteral("folder")));
        if (pipe) {
            const QString mark = startHostShell(root.path(), QStringLiteral("mkfifo ") +
                                                                 QString(root.filePath("pipe")).remove(0, 2));
            QVERIFY(!mark.isEmpty());
            QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(mark), 10000);
            QVERIFY(QFile::remove(mark));
        }
        QStringList names;
        QVERIFY(platform::listFolderEntries(
            platform::nativeName(root.path()), [&](const platform::ListedEntry& e) {
                const QString name = platform::nameFromNative(e.name);
                QString told = name + (e.surelyFile ? QStringLiteral(":file") : QString());
                if (e.facts) {
                    const QFileInfo info(root.filePath(name));
                    told += QStringLiteral(" %1%2").arg(e.facts->size).arg(e.facts->folder ? "/" : "");
                    if (e.facts->modifiedMs != info.lastModified().toMSecsSinceEpoch())
                        told += QStringLiteral(" time %1, not %2")
                                    .arg(e.facts->modifiedMs)
                                    .arg(info.lastModified().toMSecsSinceEpoch());
                }
                names << told;
            }));
        names.sort();
        QStringList expected{QStringLiteral("a.txt:file 3"), QStringLiteral("empty"),
                             QStringLiteral("folder 0/")};
        if (pipe)
            expected << QStringLiteral("pipe");
        QCOMPARE(names, expected);
        const auto file =
            platform::shelfEntryFacts(platform::nativeName(root.filePath(QStringLiteral("a.txt"))));
        QVERIFY(file);
        QCOMPARE(file->size, 3);
        QVERIFY(!file->folder);
        const auto folder =
            platform::shelfEntryFacts(platform::nativeName(root.filePath(QStringLiteral("folder"))));
        QVERIFY(folder);
        QVERIFY(folder->folder);
        QVERIFY(platform::shelfEntryFacts(platform::nativeName(root.filePath(QStringLiteral("empty")))));
        QVERIFY(!platform::shelfEntryFacts(platform::nativeName(root.filePath(QStringLiteral("gone")))));
        if (pipe) {
            QVERIFY(!platform::shelfEntryFacts(platform::nativeName(root.filePath(QStringLiteral("pipe")))));
            // Wine cannot remove the pipe: the host does, so that the folder goes.
            const QString mark = startHostShell(root.path(), QStringLiteral("rm ") +
                                                                 QString(root.filePath("pipe")).remove(0, 2));
            QVERIFY(!mark.isEmpty());
            QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(mark), 10000);
        }
    }
};

QTEST_GUILESS_MAIN(TestWin32FolderWatch)
#include "test_win32_folder_watch.moc"
