// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "listing/NameCollation.h"

#include <QtTest>

// Natural order holds both through the system's own numeric collation and through the rewriting of digit
// runs (the only way on a system whose collator keys "file 100" before "file 2"): by comparison and by
// sort key alike.
class TestNameCollation : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void ordersNaturally_data() {
        QTest::addColumn<bool>("rewritten");
        QTest::addColumn<QString>("lower");
        QTest::addColumn<QString>("higher");
        // Each entry is a row label with the name that must sort first, then the one that must
        // follow. The label stays a plain const char* because addRow puts it through a %s.
        const QList<std::pair<const char*, std::pair<QString, QString>>> pairs{
            {"one digit before two", {"file 9", "file 10"}},
            {"one digit before three", {"file 2", "file 100"}},
            {"same length by value", {"file 99", "file 100"}},
            {"leading zeros do not count", {"file 007", "file 8"}},
            {"number then text", {"a1b", "a12"}},
            {"ten digits before eleven", {"x 9999999999", "x 10000000000"}},
            {"numbers at the start", {"2 apples", "10 apples"}},
            {"dotted versions", {"v1.9", "v1.10"}},
            {"shorter name first", {"report", "report 1"}},
            {"case does not count", {"File 2", "file 10"}},
        };
        // Every pair runs in both modes, and the mode goes into the row name, so a failure tells
        // which way of ordering broke.
        for (const bool rewritten : {false, true})
            for (const auto& [row, names] : pairs)
                QTest::addRow("%s, %s", rewritten ? "rewritten" : "system", row)
                    << rewritten << names.first << names.second;
    }
    void ordersNaturally() {
        QFETCH(bool, rewritten);
        QFETCH(QString, lower);
        QFETCH(QString, higher);
        const NameCollation collation(rewritten ? NameCollation::Numbers::RewrittenAlways
                                                : NameCollation::Numbers::AsTheSystemCan);
        // Forced rewriting must report itself as on. In the system mode either answer passes,
        // since that depends on the platform's collator.
        QCOMPARE(collation.rewritesNumbers() || !rewritten, true);
        QVERIFY(collation.compare(lower, higher) < 0);
        // The swapped call catches a comparison that answers "less" whichever way round the names
        // come.
        QVERIFY(collation.compare(higher, lower) > 0);
        QVERIFY(collation.sortKey(lower).compare(collation.sortKey(higher)) < 0);
    }

    // The expected text shows the scheme: a run loses its leading zeros, then gets its length in
    // front, and before that the number of digits in that length. So 007 becomes 1, 1, 7, and ten
    // digits get 2, 10. Plain character order then puts 9 (119) before 10 (1210), as the length
    // decides first.
    void rewritesDigitRuns_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("rewritten");
        QTest::newRow("no digits") << "notes.txt"
                                   << "notes.txt";
        QTest::newRow("zeros dropped") << "file 007b"
                                       << "file 117b";
        // A run of zeros only must keep one digit: length 1, value 0.
        QTest::newRow("zero alone") << "0"
                                    << "110";
        QTest::newRow("two runs") << "v1.10"
                                  << "v111.1210";
        QTest::newRow("length of two digits") << "1234567890"
                                              << "2101234567890";
    }
    void rewritesDigitRuns() {
        QFETCH(QString, name);
        QFETCH(QString, rewritten);
        // Compared as exact text and without a collation object, so the system's collator has no
        // part in this result.
        QCOMPARE(NameCollation::withNumbersRewritten(name), rewritten);
    }
};

QTEST_APPLESS_MAIN(TestNameCollation)
#include "test_name_collation.moc"
