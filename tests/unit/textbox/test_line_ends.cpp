// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// The line-end pass of dropped text: every CR LF, lone CR and lone LF becomes one LF, and nothing else
// changes, wherever in the text the line ends fall.
#include "textbox/LineEnds.h"

#include <QTest>

class TestLineEnds final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void normalises_data();
    void normalises();
    void leavesTheCallersTextAlone();
};

void TestLineEnds::normalises_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("no line end") << "abc"
                                 << "abc";
    QTest::newRow("lone LF kept") << "a\nb\n"
                                  << "a\nb\n";
    QTest::newRow("CR LF") << "a\r\nb\r\nc"
                           << "a\nb\nc";
    QTest::newRow("lone CR") << "a\rb\rc"
                             << "a\nb\nc";
    QTest::newRow("CR as the first character") << "\rab"
                                               << "\nab";
    QTest::newRow("CR as the last character") << "ab\r"
                                              << "ab\n";
    QTest::newRow("CR LF as the last two characters") << "ab\r\n"
                                                      << "ab\n";
    QTest::newRow("only CR LF") << "\r\n"
                                << "\n";
    QTest::newRow("CR CR LF is two line ends") << "a\r\r\nb"
                                               << "a\n\nb";
    QTest::newRow("LF CR is two line ends") << "a\n\rb"
                                            << "a\n\nb";
    QTest::newRow("CR LF LF is two line ends") << "a\r\n\nb"
                                               << "a\n\nb";
    QTest::newRow("blank lines of CR LF") << "\r\n\r\n\r\n"
                                          << "\n\n\n";
    QTest::newRow("mixed, letters around kept") << "x\r\nRr\rN\nn\r\n"
                                                << "x\nRr\nN\nn\n";
    QTest::newRow("characters outside Latin-1 move with the rest")
        << QStringLiteral("caf\u00E9\r\n\U0001F600\r\u4E2D")
        << QStringLiteral("caf\u00E9\n\U0001F600\n\u4E2D");
    // A CR LF in the middle of a long text: every character after the first CR moves forward.
    QString longText =
        QString(100000, QLatin1Char('a')) + QStringLiteral("\r\n") + QString(100000, QLatin1Char('b'));
    QTest::newRow("CR LF between two long runs")
        << longText
        << QString(100000, QLatin1Char('a')) + QLatin1Char('\n') + QString(100000, QLatin1Char('b'));
}

void TestLineEnds::normalises() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(normalisedLineEnds(text), expected);
}

// The pass works in place only on a text of its own: the caller's copy keeps its CRs.
void TestLineEnds::leavesTheCallersTextAlone() {
    const QString original = QStringLiteral("one\r\ntwo\rthree");
    QCOMPARE(normalisedLineEnds(original), QStringLiteral("one\ntwo\nthree"));
    QCOMPARE(original, QStringLiteral("one\r\ntwo\rthree"));
}

QTEST_APPLESS_MAIN(TestLineEnds)
#include "test_line_ends.moc"
