// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// The Windows lock file: one holder at a time, in this process or another; the system frees it when
// the holder is killed; the holder's process id stays readable; a folder in its place gives no lock.
#include "platform/ExclusiveFileLock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>

#include <windows.h>

using Result = platform::ExclusiveFileLock::Result;

namespace {

QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestWin32ExclusiveFileLock final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void oneHolderInTheProcess() {
        QTemporaryDir root;
        const QString path = root.filePath(QStringLiteral("bar.lock"));
        platform::ExclusiveFileLock first;
        platform::ExclusiveFileLock second;
        QCOMPARE(first.tryLock(path), Result::Taken);
        QCOMPARE(second.tryLock(path), Result::HeldElsewhere);
        QCOMPARE(contentOf(path), QByteArray::number(qint64(GetCurrentProcessId())) + '\n');
        first.unlock();
        QCOMPARE(second.tryLock(path), Result::Taken);
    }

    void freedWhenTheHolderIsKilled() {
        QTemporaryDir root;
        const QString path = root.filePath(QStringLiteral("bar.lock"));
        QProcess holder;
        holder.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--hold"), path});
        QVERIFY(holder.waitForStarted());
        // The holder writes its process id once it holds the lock.
        const QByteArray holderId = QByteArray::number(holder.processId()) + '\n';
        QTRY_COMPARE_WITH_TIMEOUT(contentOf(path), holderId, 20000);
        platform::ExclusiveFileLock lock;
        QCOMPARE(lock.tryLock(path), Result::HeldElsewhere);
        holder.kill();
        QVERIFY(holder.waitForFinished());
        QCOMPARE(lock.tryLock(path), Result::Taken);
    }

    void folderInItsPlaceGivesNoLock() {
        QTemporaryDir root;
        QVERIFY(QDir(root.path()).mkdir(QStringLiteral("bar.lock")));
        platform::ExclusiveFileLock lock;
        QCOMPARE(lock.tryLock(root.filePath(QStringLiteral("bar.lock"))), Result::Unavailable);
    }
};

// Run as "--hold PATH": takes the lock and holds it until killed.
int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--hold") == 0) {
        QCoreApplication app(argc, argv);
        platform::ExclusiveFileLock lock;
        if (lock.tryLock(QString::fromLocal8Bit(argv[2])) != Result::Taken)
            return 1;
        Sleep(INFINITE);
        return 0;
    }
    QCoreApplication app(argc, argv);
    TestWin32ExclusiveFileLock test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_win32_exclusive_file_lock.moc"
