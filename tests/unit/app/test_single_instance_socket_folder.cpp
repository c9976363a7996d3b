// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// The single bar whose socket has no folder of the user's own to go into (the runtime folder open to
// others, the fallbacks a link and a file).
#include "app/SingleInstance.h"
#include "platform/UserAccess.h"
#include "support/ScopedEnvironment.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestSingleInstanceSocketFolder final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // With no folder of the user's own for the socket, the bar is still the one bar and says why; a
    // later start cannot reach it and does not start a second bar on the same files.
    void barThatCannotListenSaysWhy() {
        QTemporaryDir dir;
        const QString open = dir.filePath(QStringLiteral("open"));
        QVERIFY(QDir().mkdir(open) && QFile::setPermissions(open, QFileDevice::Permissions(0x7755)));
        QVERIFY(QFile::link(open, dir.filePath(QStringLiteral("ledgewin-")) + platform::userKey()));
        QVERIFY(writeFile(dir.filePath(QStringLiteral("cache"))));
        ScopedEnvironment runtime("XDG_RUNTIME_DIR", open);
        ScopedEnvironment tmp("TMPDIR", dir.path());
        ScopedEnvironment cache("XDG_CACHE_HOME", dir.filePath(QStringLiteral("cache")));
        const QString settings = dir.filePath(QStringLiteral("ledgewin.ini"));
        SingleInstance running(settings);
        QCOMPARE(running.claim(), SingleInstance::Outcome::First);
        const QString why = running.listenProblem();
        QVERIFY2(why.startsWith(QStringLiteral("A second start cannot reach this bar: ")), qPrintable(why));
        QVERIFY2(why.contains(open), qPrintable(why));
        SingleInstance second(settings);
        QCOMPARE(second.claim(300), SingleInstance::Outcome::NoAnswer);
    }
};

QTEST_MAIN(TestSingleInstanceSocketFolder)
#include "test_single_instance_socket_folder.moc"
