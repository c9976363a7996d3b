// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// One peer's request lines within the bound on what it may send, on every system: lines arrive whole
// however the bytes are split; the byte past the bound is read only to tell that the bound was passed,
// a line it would end never counts, and nothing after it is taken.

#include "platform/RequestLines.h"

#include <QtTest>

namespace {

constexpr qsizetype kBound = 8;

} // namespace

class TestRequestLines final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void framing_data() {
        QTest::addColumn<QList<QByteArray>>("pieces");
        QTest::addColumn<QList<QByteArray>>("lines");
        QTest::addColumn<bool>("passed");
        QTest::addColumn<qsizetype>("room"); // what the next read may take
        QTest::newRow("nothing yet") << QList<QByteArray>{} << QList<QByteArray>{} << false << kBound + 1;
        QTest::newRow("a line in three pieces")
            << QList<QByteArray>{"ab", "", "c\n"} << QList<QByteArray>{"abc"} << false << kBound + 1 - 4;
        QTest::newRow("two lines and the start of a third")
            << QList<QByteArray>{"a\n\nb"} << QList<QByteArray>{"a", ""} << false << kBound + 1 - 4;
        QTest::newRow("a line ending at the bound")
            << QList<QByteArray>{"1234567\n"} << QList<QByteArray>{"1234567"} << false << qsizetype(1);
        QTest::newRow("the bound reached without a line break")
            << QList<QByteArray>{"12345678"} << QList<QByteArray>{} << false << qsizetype(1);
        QTest::newRow("a line break just past the bound")
            << QList<QByteArray>{"1234", "5678\n"} << QList<QByteArray>{} << true << qsizetype(0);
        QTest::newRow("a line within the bound, then too much")
            << QList<QByteArray>{"ab\ncdefgh\n"} << QList<QByteArray>{"ab"} << true << qsizetype(0);
        QTest::newRow("lines offered past the bound in one piece")
            << QList<QByteArray>{"1\n2\n3\n4\n5\n6\n"} << QList<QByteArray>{"1", "2", "3", "4"} << true
            << qsizetype(0);
        QTest::newRow("more after the bound was passed")
            << QList<QByteArray>{"123456789", "\n", "x\n"} << QList<QByteArray>{} << true << qsizetype(0);
    }
    void framing() {
        QFETCH(QList<QByteArray>, pieces);
        QFETCH(QList<QByteArray>, lines);
        QFETCH(bool, passed);
        QFETCH(qsizetype, room);
        platform::RequestLines request(kBound);
        QList<QByteArray> got;
        for (const QByteArray& piece : pieces)
            got += request.take(piece);
        QCOMPARE(got, lines);
        QCOMPARE(request.passedBound(), passed);
        QCOMPARE(request.room(), room);
    }
};

QTEST_APPLESS_MAIN(TestRequestLines)
#include "test_request_lines.moc"
