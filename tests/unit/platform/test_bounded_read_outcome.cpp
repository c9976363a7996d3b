// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// What a bounded read came to, on every system: a failed read is unreadable for the system's reason, a
// file that grew past the bound while it was read is left alone, and a file at the bound is read whole.

#include "platform/BoundedReadOutcome.h"

#include <QtTest>

#include <optional>

namespace {

using AtomicFileUpdate::State;

constexpr qint64 kBound = 4;

QString refused() {
    return QStringLiteral("Permission denied");
}

} // namespace

class TestBoundedReadOutcome final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void outcome_data() {
        QTest::addColumn<std::optional<QByteArray>>("read");
        QTest::addColumn<int>("state");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("reason");
        QTest::newRow("read failed") << std::optional<QByteArray>() << int(State::Unreadable) << QByteArray()
                                     << refused();
        QTest::newRow("empty") << std::optional<QByteArray>(QByteArray()) << int(State::Readable)
                               << QByteArray() << QString();
        QTest::newRow("at the bound")
            << std::optional<QByteArray>("abcd") << int(State::Readable) << QByteArray("abcd") << QString();
        QTest::newRow("grew past the bound")
            << std::optional<QByteArray>("abcde") << int(State::Unusable) << QByteArray()
            << QStringLiteral("it grew past 4 bytes while being read");
    }
    void outcome() {
        QFETCH(std::optional<QByteArray>, read);
        QFETCH(int, state);
        QFETCH(QByteArray, text);
        QFETCH(QString, reason);
        AtomicFileUpdate::Content content;
        content.stamp.size = 3; // what the system said at the open stays
        AtomicFileUpdate::settleRead(content, read, kBound, refused);
        QCOMPARE(int(content.state), state);
        QCOMPARE(content.text, text);
        QCOMPARE(content.reason, reason);
        QCOMPARE(content.stamp.size, qint64(3));
    }
};

QTEST_APPLESS_MAIN(TestBoundedReadOutcome)
#include "test_bounded_read_outcome.moc"
