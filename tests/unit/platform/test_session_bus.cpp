// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// Notifications go to the session bus only where one is configured: without it the D-Bus library would
// start a bus of its own for the call.
#include "platform/DesktopNotifier.h"
#include "support/ScopedEnvironment.h"
#include "support/TestFiles.h"

#include <QTemporaryDir>
#include <QTest>

class TestSessionBus final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void notifiesOnlyOnConfiguredBus_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("busFile"); // $XDG_RUNTIME_DIR/bus exists
        QTest::addColumn<bool>("configured");
        QTest::newRow("nothing: the D-Bus library would autolaunch a bus") << QString() << false << false;
        QTest::newRow("address in the environment")
            << QStringLiteral("unix:path=/nonexistent") << false << true;
        QTest::newRow("per-user bus socket") << QString() << true << true;
    }

    void notifiesOnlyOnConfiguredBus() {
        QFETCH(QString, address);
        QFETCH(bool, busFile);
        QFETCH(bool, configured);
        QTemporaryDir runtime;
        QVERIFY(runtime.isValid());
        if (busFile)
            QVERIFY(writeFile(runtime.filePath(QStringLiteral("bus"))));
        const ScopedEnvironment bus("DBUS_SESSION_BUS_ADDRESS", address);
        const ScopedEnvironment runtimeFolder("XDG_RUNTIME_DIR", runtime.path());
        QCOMPARE(sessionBusConfigured(), configured);
    }
};

QTEST_MAIN(TestSessionBus)
#include "test_session_bus.moc"
