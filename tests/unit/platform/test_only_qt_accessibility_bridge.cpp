// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// GTK's bridge switch is on only while the application object is made; afterwards the environment that
// the bar's launched programs inherit is the user's own again: the same value, an empty one, or none,
// whether the hold ends by end() or by going out of scope.

#include "platform/OnlyQtAccessibilityBridge.h"
#include "support/ScopedEnvironment.h"

#include <QtTest>

#include <optional>

namespace {

constexpr char kSwitch[] = "NO_AT_BRIDGE";

std::optional<QByteArray> switchValue() {
    if (!qEnvironmentVariableIsSet(kSwitch))
        return std::nullopt;
    return qgetenv(kSwitch);
}

} // namespace

class TestOnlyQtAccessibilityBridge final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void restoresTheUsersSwitch_data() {
        QTest::addColumn<QString>("before"); // null: not set
        QTest::addColumn<bool>("byEnd");
        QTest::newRow("not set, end()") << QString() << true;
        QTest::newRow("not set, out of scope") << QString() << false;
        QTest::newRow("the user's 1, end()") << QStringLiteral("1") << true;
        QTest::newRow("the user's 0, out of scope") << QStringLiteral("0") << false;
        QTest::newRow("set but empty, end()") << QStringLiteral("") << true;
    }
    void restoresTheUsersSwitch() {
        QFETCH(QString, before);
        QFETCH(bool, byEnd);
        const ScopedEnvironment user(kSwitch, before);
        const std::optional<QByteArray> expected = switchValue();
        {
            platform::OnlyQtAccessibilityBridge onlyQt;
            QCOMPARE(switchValue(), std::optional<QByteArray>("1"));
            if (byEnd) {
                onlyQt.end();
                QCOMPARE(switchValue(), expected);
                // A later end() (the destructor's) leaves a value set since then alone.
                qputenv(kSwitch, "changed later");
                onlyQt.end();
                QCOMPARE(switchValue(), std::optional<QByteArray>("changed later"));
                if (expected)
                    qputenv(kSwitch, *expected);
                else
                    qunsetenv(kSwitch);
            }
        }
        QCOMPARE(switchValue(), expected);
    }
};

QTEST_APPLESS_MAIN(TestOnlyQtAccessibilityBridge)
#include "test_only_qt_accessibility_bridge.moc"
