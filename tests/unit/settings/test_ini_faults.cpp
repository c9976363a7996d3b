// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// The settings file under faults, with real processes: a writer killed at chosen moments, and two
// writers at once. The writer is ini_writer_tool, which writes key <prefix><i> = "v<i>" in section
// "s<i mod 5>" for each i of a range.

#include "settings/IniFile.h"
#include "settings/IniText.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <csignal>
#include <memory>
#include <vector>

namespace {

const QString Tool = QStringLiteral(INI_WRITER_TOOL);

QString sectionOf(int i) {
    return QStringLiteral("s%1").arg(i % 5);
}

// On a memory file system when there is one: flushing to the disk is then free, and a killed process
// loses nothing that it handed to the system before it died, so what these tests check does not
// depend on the flush; on a disk, each write's flush makes a thousand of them take many seconds.
std::unique_ptr<QTemporaryDir> fastTemporaryDir() {
    if (QFileInfo(QStringLiteral("/dev/shm")).isWritable()) {
        auto dir = std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/ledgewin-test-XXXXXX"));
        if (dir->isValid())
            return dir;
    }
    return std::make_unique<QTemporaryDir>();
}

} // namespace

class TestIniFaults final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Writes by a writer that is killed with SIGKILL again and again and started again where it left
    // off. After every kill the file must be exactly the file after some number of completed writes, and
    // hold at least every write the writer had reported done: a torn, truncated or half-written file, or
    // a lost key, fails. The kills come from fixed seeds (printed), so a failure can be run again:
    // - at a system call: the writer kills itself at the n-th write, fsync, close or rename of the
    //   store (a write half done), n drawn afresh for each start; every phase of a write is hit, on any
    //   machine, so a writer that rewrites the file in place fails in the first few rounds;
    // - timed: from outside, a moment (0-2 ms) after the writer has reported some writes done, which
    //   also lands inside the system's own work.
    void killedWriterNeverLeavesABrokenFile_data() {
        QTest::addColumn<bool>("atSystemCall");
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<int>("writes");
        QTest::newRow("at a system call, seed 1") << true << 1u << 400;
        QTest::newRow("at a system call, seed 2") << true << 2u << 400;
        QTest::newRow("at a system call, seed 3") << true << 3u << 400;
        QTest::newRow("timed, seed 7") << false << 7u << 1000;
    }
    void killedWriterNeverLeavesABrokenFile() {
        QFETCH(bool, atSystemCall);
        QFETCH(quint32, seed);
        QFETCH(int, writes);
        qInfo("seed %u", seed);
        QRandomGenerator random(seed);
        // The file after n writes, as the rules of the format give it.
        std::vector<QByteArray> after{QByteArray()};
        for (int i = 0; i < writes; ++i)
            after.push_back(IniText::withValue(after.back(), sectionOf(i), QStringLiteral("k%1").arg(i),
                                               QStringLiteral("v%1").arg(i)));

        const auto dir = fastTemporaryDir();
        const QString path = dir->filePath(QStringLiteral("lw.ini"));
        int done = 0;
        int kills = 0;
        int rounds = 0;
        // A loaded machine delays the timed kills, and the writer gets further before each: the writes
        // then start over on a new file until at least ten kills have landed.
        constexpr int MinKills = 10;
        int passes = 1;
        while (done < writes || (kills < MinKills && passes < 10)) {
            QVERIFY2(++rounds < 5000, "the writer makes no progress");
            if (done == writes) {
                QVERIFY(QFile::remove(path));
                done = 0;
                ++passes;
            }
            QProcess writer;
            QSignalSpy finished(&writer, &QProcess::finished);
            QStringList arguments{path, QStringLiteral("k"), QString::number(done), QString::number(writes)};
            // A write makes a handful of the counted calls: up to 120 calls reach some 15 writes on.
            const int killAt = random.bounded(1, 121);
            if (atSystemCall)
                arguments << QString::number(killAt);
            writer.start(Tool, arguments);
            QVERIFY(writer.waitForStarted());
            // Timed: once the writer reports a number of finished writes, at a moment a little later.
            // Counting writes rather than time keeps the number of rounds the same on a slow machine.
            const int target = random.bounded(1, 41);
            const int delayMs = random.bounded(3);
            int reported = 0;
            QTimer killer;
            killer.setSingleShot(true);
            killer.setTimerType(Qt::PreciseTimer);
            connect(&killer, &QTimer::timeout, &writer, [&writer] {
                if (writer.state() == QProcess::Running)
                    ::kill(static_cast<pid_t>(writer.processId()), SIGKILL);
            });
            connect(&writer, &QProcess::readyReadStandardOutput, &writer, [&] {
                reported += static_cast<int>(writer.readAllStandardOutput().count('\n'));
                if (!atSystemCall && reported >= target && !killer.isActive())
                    killer.start(delayMs);
            });
            QVERIFY(finished.wait(20000));
            reported += static_cast<int>(writer.readAllStandardOutput().count('\n'));
            if (writer.exitStatus() == QProcess::CrashExit)
                ++kills;
            else
                QCOMPARE(writer.exitCode(), 0);

            // No file yet is the state before the first write.
            const QByteArray text = QFile::exists(path) ? readFile(path) : QByteArray();
            int reached = done + reported;
            while (reached <= writes && after[static_cast<size_t>(reached)] != text)
                ++reached;
            QVERIFY2(
                reached <= writes,
                qPrintable(QStringLiteral("seed %1, round %2 (killed at call %3): started after %4 writes, "
                                          "reported %5 more done, the file is none of the files they can "
                                          "leave:\n%6")
                               .arg(seed)
                               .arg(rounds)
                               .arg(atSystemCall ? QString::number(killAt) : QStringLiteral("-"))
                               .arg(done)
                               .arg(reported)
                               .arg(QString::fromUtf8(text.right(200)))));
            done = reached;
        }
        QVERIFY2(kills >= MinKills, qPrintable(QStringLiteral("only %1 kills landed").arg(kills)));
        qInfo("seed %u: %d rounds, %d writers killed, %d passes", seed, rounds, kills, passes);
        QCOMPARE(QDir(dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList({QStringLiteral("lw.ini"), QStringLiteral("lw.ini.lock")}));
    }

    // Every new version of the file is flushed to the disk before it is renamed over the old one: else a
    // power cut just after the rename can leave an empty or partial file where the old one was.
    void newVersionIsFlushedBeforeItsRename() {
        const auto dir = fastTemporaryDir();
        QProcess writer;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("LW_REPORT_FLUSH"), QStringLiteral("1"));
        writer.setProcessEnvironment(environment);
        writer.start(Tool, {dir->filePath(QStringLiteral("lw.ini")), QStringLiteral("k"), QStringLiteral("0"),
                            QStringLiteral("3")});
        QVERIFY(writer.waitForFinished(20000));
        QCOMPARE(writer.exitCode(), 0);
        const QStringList renames =
            QString::fromUtf8(writer.readAllStandardError()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(renames, QStringList(3, QStringLiteral("rename of a flushed file")));
    }

    // Two copies writing 500 different keys each into the same sections at the same time lose none.
    void twoWritersAtOnceLoseNothing() {
        constexpr int Each = 500;
        const auto dir = fastTemporaryDir();
        const QString path = dir->filePath(QStringLiteral("lw.ini"));
        QProcess a;
        QProcess b;
        a.start(Tool, {path, QStringLiteral("a"), QStringLiteral("0"), QString::number(Each)});
        b.start(Tool, {path, QStringLiteral("b"), QStringLiteral("0"), QString::number(Each)});
        QVERIFY(a.waitForFinished(60000));
        QVERIFY(b.waitForFinished(60000));
        QCOMPARE(a.exitStatus(), QProcess::NormalExit);
        QCOMPARE(a.exitCode(), 0);
        QCOMPARE(b.exitStatus(), QProcess::NormalExit);
        QCOMPARE(b.exitCode(), 0);

        IniFile store(path);
        for (int i = 0; i < Each; ++i) {
            for (const QString& prefix : {QStringLiteral("a"), QStringLiteral("b")}) {
                const QString key = prefix + QString::number(i);
                QCOMPARE(store.readString(sectionOf(i), key, QString()), QStringLiteral("v%1").arg(i));
            }
        }
        QCOMPARE(readFile(path).count('='), 2 * Each);
    }
};

QTEST_GUILESS_MAIN(TestIniFaults)
#include "test_ini_faults.moc"
