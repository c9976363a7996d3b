// SPDX-FileCopyrightText: 2027 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "copying/CopyTurns.h"

#include <QTest>

#include <atomic>
#include <thread>

// These tests drive CopyTurns directly, with names and numbers and without copying a file.
// queueAll() queues the names and returns their numbers in the same order, so that a test can
// speak of a copy by its place in the list. The table test asks the questions that answer at once,
// before and after each end, on one thread. The thread test uses the blocking calls and shows that
// an end() elsewhere releases them, and the last test follows which unfinished copy is the oldest.
class TestCopyTurns final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void waitsOnlyWhereTheOrderMatters_data();
    void waitsOnlyWhereTheOrderMatters();
    void waitEndsWithTheEndItWaitsFor();
    void oldestFollowsEndsOutOfOrder();
};

namespace {

// Selects which of the three questions waitIsOver() puts to CopyTurns for a row.
enum class Wait { ToStart, ForName, ForEarlier };

bool waitIsOver(CopyTurns& turns, CopyTurns::Number number, Wait wait) {
    switch (wait) {
    case Wait::ToStart:
        return turns.mayStart(number);
    case Wait::ForName:
        return turns.nameIsFree(number);
    case Wait::ForEarlier:
        return turns.earlierEnded(number);
    }
    // Not reached for the three values above; it gives the function a result on every path.
    return false;
}

// A "|" takes a number like any name does, so positions in the row's list and in the result agree.
QList<CopyTurns::Number> queueAll(CopyTurns& turns, const QStringList& queued) {
    QList<CopyTurns::Number> numbers;
    for (const QString& name : queued)
        numbers.append(name == QLatin1String("|") ? turns.queueAlone() : turns.queue(name));
    return numbers;
}

} // namespace

// Lets QtTest carry the enum in a data column. The macro has to stand at file scope, outside the
// unnamed namespace.
Q_DECLARE_METATYPE(Wait)

// Which copies a copy waits for, and that it waits for nothing else: each row queues copies (a name, or
// "|" for a pass that runs alone), ends all others one at a time in the given order and says after how
// many ends the waiting copy may go on.
void TestCopyTurns::waitsOnlyWhereTheOrderMatters_data() {
    QTest::addColumn<QStringList>("queued");
    QTest::addColumn<int>("waiter");
    QTest::addColumn<Wait>("wait");
    QTest::addColumn<QList<int>>("endOrder");
    QTest::addColumn<int>("overAfter");

    const QStringList names{"a", "b", "c", "d"};
    QTest::newRow("other names: at once") << names << 3 << Wait::ForName << QList<int>{0, 1, 2} << 0;
    // Copy 2 waits for copy 0 alone: the ends of 1 and 3 change nothing, and the third end, that
    // of 0, frees the name.
    QTest::newRow("same name: after the earlier one")
        << QStringList{"a", "b", "a", "c"} << 2 << Wait::ForName << QList<int>{1, 3, 0} << 3;
    QTest::newRow("same name but for case")
        << QStringList{"Photo.PNG", "b", "photo.png"} << 2 << Wait::ForName << QList<int>{1, 0} << 2;
    // Copies 0 and 1 both hold the name; the end of 1 is not enough, and 0 ends last, so the wait
    // is over after 3.
    QTest::newRow("same name twice before: after both")
        << QStringList{"a", "a", "b", "a"} << 3 << Wait::ForName << QList<int>{1, 2, 0} << 3;
    QTest::newRow("a later copy to the name is no wait")
        << QStringList{"a", "b", "a"} << 0 << Wait::ForName << QList<int>{1, 2} << 0;
    QTest::newRow("every earlier copy, ended out of order")
        << names << 3 << Wait::ForEarlier << QList<int>{2, 0, 1} << 3;
    QTest::newRow("a copy starts at once") << names << 3 << Wait::ToStart << QList<int>{0, 1, 2} << 0;
    QTest::newRow("a copy after a pass alone starts after it")
        << QStringList{"a", "|", "b"} << 2 << Wait::ToStart << QList<int>{0, 1} << 2;
    // The pass is number 2. The end of 3, queued after it, does not count; those of 1 and 0 do.
    QTest::newRow("a pass alone starts after every earlier copy")
        << QStringList{"a", "b", "|", "c"} << 2 << Wait::ToStart << QList<int>{3, 1, 0} << 3;
}

void TestCopyTurns::waitsOnlyWhereTheOrderMatters() {
    QFETCH(QStringList, queued);
    QFETCH(int, waiter);
    QFETCH(Wait, wait);
    QFETCH(QList<int>, endOrder);
    QFETCH(int, overAfter);

    CopyTurns turns;
    const QList<CopyTurns::Number> numbers = queueAll(turns, queued);
    // One round more than there are ends, so the state before the first end is checked too. With
    // overAfter 3 and three ends the answers must be no, no, no, yes.
    for (int ended = 0; ended <= endOrder.size(); ++ended) {
        QVERIFY2(waitIsOver(turns, numbers.at(waiter), wait) == (ended >= overAfter),
                 qPrintable(QStringLiteral("after %1 ends").arg(ended)));
        if (ended < endOrder.size())
            turns.end(numbers.at(endOrder.at(ended)));
    }
}

// A blocked copy goes on when the end it waits for comes, on another thread.
void TestCopyTurns::waitEndsWithTheEndItWaitsFor() {
    CopyTurns turns;
    // The ends form a chain: 0 lets the pass 1 start, and the end of 1 lets the second "a", number
    // 2, start.
    const QList<CopyTurns::Number> numbers = queueAll(turns, {"a", "|", "a"});
    std::atomic_int passed{0};
    std::thread later([&] {
        turns.waitToStart(numbers.at(2));
        turns.waitForName(numbers.at(2));
        ++passed;
    });
    std::thread alone([&] {
        turns.waitToStart(numbers.at(1));
        ++passed;
        turns.end(numbers.at(1));
    });
    // Both threads depend on this end, whichever of them came to its wait first, or even if
    // neither has yet.
    turns.end(numbers.at(0));
    QTRY_COMPARE_WITH_TIMEOUT(passed.load(), 2, 5000);
    later.join();
    alone.join();
}

void TestCopyTurns::oldestFollowsEndsOutOfOrder() {
    CopyTurns turns;
    const QList<CopyTurns::Number> n = queueAll(turns, {"a", "b", "c"});
    QVERIFY(turns.isOldest(n[0]));
    turns.end(n[1]);
    QVERIFY(turns.isOldest(n[0]));
    // The end of b does not move c forward while a is still running.
    QVERIFY(!turns.isOldest(n[2]));
    turns.end(n[0]);
    QVERIFY(turns.isOldest(n[2])); // b ended before a
    turns.end(n[2]);
    // With all earlier copies ended, a new one is the oldest at once, and its name carries nothing
    // over from the first "a".
    const CopyTurns::Number again = turns.queue(QStringLiteral("a"));
    QVERIFY(turns.isOldest(again));
    QVERIFY(turns.nameIsFree(again)); // the earlier copies to "a" have ended
}

QTEST_GUILESS_MAIN(TestCopyTurns)
#include "test_copy_turns.moc"
