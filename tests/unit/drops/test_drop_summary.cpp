// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// What one drop tells the user about its copies: a single copy's own message, or counts and reasons for
// many ("3 of 100,000 files could not be copied: ..."), and nothing when every copy simply worked.
#include "drops/DropSummary.h"

#include <QTest>

namespace {

using R = CopyOutcome::Result;

// So many copies that ended the same way.
struct Ended {
    // Copies of one entry are added back to back, so the order of entries in a Drop is also the
    // order in which the summary sees them.
    qsizetype times;
    R result;
    QString reason = {};
    bool folder = false;
    bool replaced = false;
    QStringList skipped = {};
};
using Drop = QList<Ended>;

// Goes through the drop twice: once to add up the copies, as DropSummary takes the total when it
// is built, then once to add an outcome for each. The count n runs on across entries, so with {4
// copied, 1 replaced} the replaced copy is f4.txt. Rows that expect a file name depend on this
// numbering from 0.
DropSummary summarise(const Drop& drop) {
    qsizetype copies = 0;
    for (const Ended& e : drop)
        copies += e.times;
    DropSummary summary(copies);
    qsizetype n = 0;
    for (const Ended& e : drop) {
        for (qsizetype i = 0; i < e.times; ++i, ++n) {
            CopyOutcome o;
            const QString name = QStringLiteral("f%1.txt").arg(n);
            o.request = {QStringLiteral("/home/u/") + name, QStringLiteral("/opt/lw/lwTemp"), name};
            o.result = e.result;
            o.reason = e.reason;
            o.folder = e.folder;
            o.replaced = e.replaced;
            o.skipped = e.skipped;
            summary.add(o);
        }
    }
    return summary;
}

const QString kGone = QStringLiteral("No such file or directory");
const QString kDenied = QStringLiteral("Permission denied");

} // namespace

// QTest keeps column values by meta type, so addColumn and QFETCH need Drop declared. The macro
// specialises a Qt template and therefore stands outside the unnamed namespace.
Q_DECLARE_METATYPE(Drop)

class TestDropSummary final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void message_data();
    void message();
    void detailsNameTheFirstFewAndCountTheRest();
    void completeOnceEveryCopyHasEnded();
};

void TestDropSummary::message_data() {
    QTest::addColumn<Drop>("drop");
    QTest::addColumn<QString>("message");
    QTest::newRow("1 of 1 failed: the copy's own message")
        << Drop{{1, R::Failed, kGone}} << QStringLiteral("Could not copy \u201Cf0.txt\u201D: ") + kGone;
    // QCOMPARE treats a null and an empty QString as equal, so this row asks only that there is no
    // text.
    QTest::newRow("all copied: nothing to tell") << Drop{{5, R::Copied}} << QString();
    QTest::newRow("cancelled at exit: nothing to tell")
        << Drop{{2, R::Copied}, {3, R::Cancelled}} << QString();
    QTest::newRow("one of many has something to tell: its own message")
        << Drop{{4, R::Copied}, {1, R::Copied, {}, false, true}}
        << QStringLiteral("Replaced \u201Cf4.txt\u201D; the older one is in the trash");
    // The failures stand on both sides of the copied files, so they must be gathered by reason and
    // not by neighbourhood: 2 + 1 failed out of 2 + 99,997 + 1. With a single reason no count
    // follows it.
    QTest::newRow("3 of 100,000 failed alike")
        << Drop{{2, R::Failed, kGone}, {99997, R::Copied}, {1, R::Failed, kGone}}
        << QStringLiteral("3 of 100,000 files could not be copied: No such file or directory");
    QTest::newRow("100,000 of 100,000 failed") << Drop{{100000, R::Failed, kGone}}
                                               << QStringLiteral("100,000 of 100,000 files could not be "
                                                                 "copied: No such file or directory");
    // Permission denied is seen first but only once, so the reason seen twice has to overtake it.
    // With more than one reason, each carries its own count.
    QTest::newRow("mixed reasons, the commonest first")
        << Drop{{1, R::Failed, kDenied}, {2, R::Failed, kGone}, {1, R::Copied}}
        << QStringLiteral("3 of 4 files could not be copied: No such file or directory (2), Permission "
                          "denied (1)");
    QTest::newRow("equally common reasons in the order seen")
        << Drop{{1, R::Failed, kDenied}, {1, R::Failed, kGone}}
        << QStringLiteral("2 of 2 files could not be copied: Permission denied (1), No such file or "
                          "directory (1)");
    // The total is 2 + 1 + 3 + 4 = 10 and is given only in the first clause; the later ones have
    // bare counts. The reason "no trash" of the kept older one does not appear in the expected
    // text.
    QTest::newRow("failures, a kept older one and replacements")
        << Drop{{2, R::Failed, kGone},
                {1, R::KeptOlder, QStringLiteral("no trash")},
                {3, R::Copied, {}, false, true},
                {4, R::Copied}}
        << QStringLiteral("2 of 10 files could not be copied: No such file or directory; 1 was not copied: "
                          "the older one could not go to the trash; 3 replaced older ones, which are in the "
                          "trash");
    // With no failure before it, the replacement clause comes first and so carries the total
    // itself.
    QTest::newRow("only replacements: counted against the drop")
        << Drop{{2, R::Copied, {}, false, true}, {1, R::Copied}}
        << QStringLiteral("2 of 3 files replaced older ones, which are in the trash");
    // One folder is enough to turn "files" into "items" for the whole drop. The failed folder and
    // the failed file share a reason, so they count together as 2.
    QTest::newRow("folders among them are items")
        << Drop{{1, R::Failed, kDenied, true},
                {1, R::Copied, {}, true, false, {"fifo: special file"}},
                {1, R::Failed, kDenied}}
        << QStringLiteral("2 of 3 items could not be copied: Permission denied; 1 was copied without some of "
                          "its entries");
}

void TestDropSummary::message() {
    QFETCH(Drop, drop);
    QFETCH(QString, message);
    const DropSummary summary = summarise(drop);
    QVERIFY(summary.complete());
    QCOMPARE(summary.message(), message);
}

// Copy f0.txt worked, so the failures are f1.txt to f11.txt. The expected lines are the message,
// one for each of f1.txt to f8.txt, and a last one for the remaining 11 - 8 = 3. Changing
// kNotificationDetailLines means changing the f8.txt and "and 3 more" expectations too.
void TestDropSummary::detailsNameTheFirstFewAndCountTheRest() {
    const DropSummary many = summarise({{1, R::Copied}, {11, R::Failed, kGone}});
    const QStringList lines = many.details().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 1 + kNotificationDetailLines + 1);
    QCOMPARE(lines.at(0), many.message());
    QCOMPARE(lines.at(1), QStringLiteral("Could not copy \u201Cf1.txt\u201D: ") + kGone);
    QCOMPARE(lines.at(kNotificationDetailLines),
             QStringLiteral("Could not copy \u201Cf8.txt\u201D: ") + kGone);
    QCOMPARE(lines.last(), QStringLiteral("and 3 more"));

    // A single message keeps its own details: a folder's left-out entries, one a line.
    const DropSummary one = summarise(
        {{2, R::Copied}, {1, R::Copied, {}, true, false, {"a: special file", "b: Permission denied"}}});
    QCOMPARE(one.details(),
             QStringLiteral("Copied folder \u201Cf2.txt\u201D without 2 items (a: special file)\n"
                            "a: special file\nb: Permission denied"));
    QCOMPARE(summarise({{3, R::Copied}}).details(), QString());
}

// The outcome's result is left at its default, which must count as failed for the final message to
// hold. Adding the same outcome twice counts as two copies, as nothing is merged by name.
void TestDropSummary::completeOnceEveryCopyHasEnded() {
    DropSummary summary(2);
    QVERIFY(!summary.complete());
    CopyOutcome failed;
    failed.request.name = QStringLiteral("a");
    failed.reason = kGone;
    summary.add(failed);
    QVERIFY(!summary.complete());
    summary.add(failed);
    QVERIFY(summary.complete());
    QCOMPARE(summary.message(), QStringLiteral("2 of 2 files could not be copied: ") + kGone);
}

QTEST_APPLESS_MAIN(TestDropSummary)
#include "test_drop_summary.moc"
