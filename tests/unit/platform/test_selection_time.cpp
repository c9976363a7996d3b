// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// Walking a forward-only 32-bit clock back: each step must be one the clock takes (less than half the
// clock ahead of it, as Qt's X11 time compares), and the walk must end at the target.

#include "platform/SelectionTime.h"

#include <QtTest>

#include <cstdint>

namespace {

// Qt's rule for a new time: taken only when it is later, around the clock.
std::uint32_t take(std::uint32_t now, std::uint32_t offered) {
    return std::int32_t(offered - now) > 0 ? offered : now;
}

} // namespace

class TestSelectionTime final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void walksBackToTheServer_data() {
        QTest::addColumn<quint32>("toolkit");
        QTest::addColumn<quint32>("server");
        QTest::addColumn<bool>("walks");
        // What a file manager's selection request left behind: 0x6b391e6d against a server at 0x0046b227.
        QTest::newRow("far ahead") << 0x6b391e6du << 0x0046b227u << true;
        QTest::newRow("one ahead") << 1001u << 1000u << true;
        QTest::newRow("ahead across the wrap") << 0x10u << 0xffffff00u << true;
        QTest::newRow("half the clock ahead") << 0x80000000u << 0u << true;
        QTest::newRow("behind: Qt catches up itself") << 1000u << 5000u << false;
        QTest::newRow("behind across the wrap") << 0xffffff00u << 0x10u << false;
        QTest::newRow("the same") << 1000u << 1000u << false;
    }
    void walksBackToTheServer() {
        QFETCH(quint32, toolkit);
        QFETCH(quint32, server);
        QFETCH(bool, walks);
        const platform::TimeSteps walk = platform::stepsBack(toolkit, server);
        QCOMPARE(walk.count > 0, walks);
        std::uint32_t now = toolkit;
        for (int i = 0; i < walk.count; ++i) {
            const std::uint32_t before = now;
            now = take(now, walk.steps[i]);
            QVERIFY2(now != before, qPrintable(QStringLiteral("step %1 not taken").arg(i)));
        }
        // Without steps Qt's own next event takes the server's time (or it already has it).
        QCOMPARE(take(now, server) == server || now == server, true);
        if (walks)
            QCOMPARE(now, server);
    }
};

QTEST_GUILESS_MAIN(TestSelectionTime)
#include "test_selection_time.moc"
