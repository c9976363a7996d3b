// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "app/SingleInstance.h"
#include "support/ScopedEnvironment.h"
#include "support/TestFiles.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

class TestSingleInstance final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The sockets go into a runtime folder of the test's own.
    void initTestCase() { QVERIFY(m_runtime.isValid()); }

    // The second start on the same files hands over: the running bar is asked to come to the front.
    void secondStartHandsOver() {
        QTemporaryDir dir;
        const QString settings = dir.filePath(QStringLiteral("ledgewin.ini"));
        SingleInstance running(settings);
        QCOMPARE(running.claim(), SingleInstance::Outcome::First);
        QVERIFY(running.holdsLock());
        QSignalSpy asked(&running, &SingleInstance::activationRequested);
        SingleInstance second(settings);
        QCOMPARE(second.claim(), SingleInstance::Outcome::HandedOver);
        QVERIFY(!second.holdsLock());
        QTRY_COMPARE(asked.size(), 1);
        // The bar's answer runs a slide that dispatches events, deferred deletions included (the
        // finished connection's socket goes then); a request read after that must not touch it.
        connect(&running, &SingleInstance::activationRequested, this, [] {
            for (int i = 0; i < 20; ++i) {
                QCoreApplication::processEvents();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
        });
        // Each further start asks again.
        SingleInstance third(settings);
        QCOMPARE(third.claim(), SingleInstance::Outcome::HandedOver);
        QTRY_COMPARE(asked.size(), 2);
    }

    void otherFilesRunSideBySide() {
        QTemporaryDir a, b;
        SingleInstance first(a.filePath(QStringLiteral("ledgewin.ini")));
        SingleInstance other(b.filePath(QStringLiteral("ledgewin.ini")));
        QCOMPARE(first.claim(), SingleInstance::Outcome::First);
        QCOMPARE(other.claim(), SingleInstance::Outcome::First);
        QVERIFY(first.serverName() != other.serverName());
    }

    // A killed bar leaves its lock file (and its socket) behind; the next start takes over.
    void lockOfADeadBarIsTakenOver() {
        QTemporaryDir dir;
        const QString settings = dir.filePath(QStringLiteral("ledgewin.ini"));
        // A process that has ended: this test program, asked only for its list of tests.
        QProcess gone;
        gone.start(QCoreApplication::applicationFilePath(), {QStringLiteral("-functions")});
        QVERIFY(gone.waitForStarted());
        const qint64 deadPid = gone.processId();
        QVERIFY(gone.waitForFinished());
        SingleInstance probe(settings);
        // The file as a bar leaves it: its process id, and no process holding a lock on it.
        QVERIFY(writeFile(probe.lockFile(), QByteArray::number(deadPid) + "\n"));
        QCOMPARE(probe.claim(300), SingleInstance::Outcome::First);
        QSignalSpy asked(&probe, &SingleInstance::activationRequested);
        SingleInstance second(settings);
        QCOMPARE(second.claim(), SingleInstance::Outcome::HandedOver);
        QTRY_COMPARE(asked.size(), 1);
    }

    // A lock held by a live owner that does not listen: the start gives up within the time it was given.
    void liveOwnerThatDoesNotAnswer() {
        QTemporaryDir dir;
        const QString settings = dir.filePath(QStringLiteral("ledgewin.ini"));
        SingleInstance starting(settings);
        platform::ExclusiveFileLock held;
        QCOMPARE(held.tryLock(starting.lockFile()), platform::ExclusiveFileLock::Result::Taken);
        QCOMPARE(starting.claim(300), SingleInstance::Outcome::NoAnswer);
        QVERIFY(!starting.holdsLock());
        held.unlock();
        QCOMPARE(starting.claim(300), SingleInstance::Outcome::First);
        QVERIFY(starting.holdsLock());
    }

    // Where no lock can be had the bar runs all the same, but without the lock it cannot know that the
    // store's copy temporaries are no other bar's.
    void runsWithoutALockWhereNoneCanBeHad() {
        QTemporaryDir dir;
        SingleInstance starting(dir.filePath(QStringLiteral("missing/ledgewin.ini")));
        QCOMPARE(starting.claim(300), SingleInstance::Outcome::First);
        QVERIFY(!starting.holdsLock());
    }

private:
    QTemporaryDir m_runtime;
    ScopedEnvironment m_runtimeEnvironment{"XDG_RUNTIME_DIR", m_runtime.path()};
};

QTEST_MAIN(TestSingleInstance)
#include "test_single_instance.moc"
