// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "listing/SortKeyMaker.h"

#include <QtTest>

#include <algorithm>
#include <numeric>

// The keys put names in natural order whether they were made on the caller's thread (fewer names than
// one hand-over) or on the maker's own (one hand-over and more, the last one partial or full).
class TestSortKeyMaker : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void keysGiveNaturalOrder_data() {
        QTest::addColumn<int>("count");
        QTest::newRow("none") << 0;
        QTest::newRow("a few") << 12;
        QTest::newRow("one short of a hand-over") << 1023;
        QTest::newRow("exactly one hand-over") << 1024;
        QTest::newRow("one hand-over and one more") << 1025;
        QTest::newRow("two and a half hand-overs") << 2600;
    }
    void keysGiveNaturalOrder() {
        QFETCH(int, count);
        QStringList names; // added from the last number down, so that no order comes for free
        for (int i = count; i > 0; --i)
            names << QStringLiteral("file %1.txt").arg(i);
        SortKeyMaker maker;
        for (const QString& name : std::as_const(names))
            maker.add(name);
        const std::vector<QCollatorSortKey> keys = maker.finish();
        QCOMPARE(qsizetype(keys.size()), names.size());
        std::vector<qsizetype> order(keys.size());
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(),
                  [&](qsizetype a, qsizetype b) { return keys[size_t(a)].compare(keys[size_t(b)]) < 0; });
        for (size_t at = 0; at < order.size(); ++at)
            QCOMPARE(names[order[at]],
                     QStringLiteral("file %1.txt").arg(at + 1)); // "file 9" before "file 10"
    }
};

QTEST_APPLESS_MAIN(TestSortKeyMaker)
#include "test_sort_key_maker.moc"
