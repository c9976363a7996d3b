// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// The text box's document: edits keep the line index true, undo takes back whole steps, and the word
// scan finds words within a line.

#include "textbox/TextDocument.h"
#include "textbox/WordScan.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// The document's lines, line offsets and position-to-line answers agree with the text itself.
void verifyIndex(const TextDocument& doc) {
    // Splitting at n breaks gives n + 1 lines, so an empty text has one empty line, and a text
    // ending in a break has an empty last line. A failed comparison leaves only this helper; the
    // calling test goes on.
    const QStringList lines = doc.toPlainText().split(QLatin1Char('\n'));
    QCOMPARE(doc.lineCount(), lines.size());
    qsizetype start = 0;
    qsizetype longest = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QCOMPARE(doc.lineStart(i), start);
        QCOMPARE(doc.lineText(i).toString(), lines[i]);
        for (qsizetype p = start; p <= start + lines[i].size(); ++p)
            QCOMPARE(doc.lineOf(p), i);
        longest = std::max(longest, lines[i].size());
        // One more for the break, which is in the text but not in the split lines.
        start += lines[i].size() + 1;
    }
    QCOMPARE(doc.longestLineLength(), longest);
}

} // namespace

// Most tests here follow one pattern: load a text, edit it, then compare the text, the signals and
// the line index. Rebuilding the index from the plain text in verifyIndex() catches an edit that
// changes the text correctly but leaves stale line offsets.
class TestTextDocument final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void replaceKeepsLinesTrue_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("inserted");
        QTest::addColumn<QString>("after");
        QTest::newRow("typed inside a line") << "ab\ncd" << 1 << 0 << "x"
                                             << "axb\ncd";
        QTest::newRow("breaks typed") << "ab\ncd" << 1 << 0 << "1\n2\n"
                                      << "a1\n2\nb\ncd";
        QTest::newRow("a break removed joins lines") << "ab\ncd\nef" << 2 << 1 << ""
                                                     << "abcd\nef";
        // Takes out the six characters at 1 to 6, "b\ncd\ne", so only "a" and "f" remain around
        // the inserted "X\nY". Two breaks go and one comes, which leaves two lines.
        QTest::newRow("across lines replaced") << "ab\ncd\nef" << 1 << 6 << "X\nY"
                                               << "aX\nYf";
        QTest::newRow("new first line") << "ab" << 0 << 0 << "\n"
                                        << "\nab";
        // Position 3 is the size of the text, the last valid place to insert; it lies on the empty
        // line after the break.
        QTest::newRow("at the end") << "ab\n"
                                    << 3 << 0 << "c\n\n"
                                    << "ab\nc\n\n";
        QTest::newRow("everything removed") << "ab\ncd\n"
                                            << 0 << 6 << ""
                                            << "";
        // In a text of two characters, position 5 becomes 2 and nothing is left to remove, so "c"
        // is appended.
        QTest::newRow("out of range is clamped") << "ab" << 5 << 9 << "c"
                                                 << "abc";
    }
    void replaceKeepsLinesTrue() {
        QFETCH(QString, before);
        QFETCH(int, position);
        QFETCH(int, length);
        QFETCH(QString, inserted);
        QFETCH(QString, after);
        TextDocument doc;
        doc.setPlainText(before);
        verifyIndex(doc);
        // Created after the load, so it counts the replace alone; a replacement that removes and
        // inserts must still signal once.
        QSignalSpy changed(&doc, &TextDocument::contentsChanged);
        doc.replace(position, length, inserted);
        QCOMPARE(doc.toPlainText(), after);
        QCOMPARE(changed.size(), 1);
        verifyIndex(doc);
        // undo() and redo() return -1 when there is nothing to do, and otherwise a value of zero
        // or more. The index is checked after both, since they change the lines too.
        QCOMPARE(doc.undo() >= 0, true);
        QCOMPARE(doc.toPlainText(), before);
        verifyIndex(doc);
        QVERIFY(doc.redo() >= 0);
        QCOMPARE(doc.toPlainText(), after);
        verifyIndex(doc);
    }

    // Which edits make one undo step: characters typed one after another do; a drop, a deletion, typing
    // elsewhere and anything after an undo start a step of their own.
    void undoSteps_data() {
        QTest::addColumn<QString>(
            "script"); // t<c>: type c at the end; d: drop "D1\nD2"; x: delete the last character; u: undo
        // The list has to be complete: after its last entry no undo step may remain.
        QTest::addColumn<QStringList>("texts"); // the text after each undo, from the last edit back
        QTest::newRow("typing is one step") << "tatbtc" << QStringList{"s"};
        // The text grows from "s" to "sa" to "sa\nD1\nD2"; both dropped lines go with the first
        // undo and the typed letter with the second.
        QTest::newRow("a drop is one step") << "tad" << QStringList{"sa", "s"};
        QTest::newRow("typing after a drop is a new step") << "dtatb" << QStringList{"s\nD1\nD2", "s"};
        // The text runs "sab", "sa", "sac". Undoing removes c, then brings back the deleted b,
        // then takes a and b away together.
        QTest::newRow("a deletion ends the typing") << "tatbxtc" << QStringList{"sa", "sab", "s"};
        // The undo takes "sab" back to "s", and typing c gives "sc". The undone a and b are
        // dropped for good, so a single step is left.
        QTest::newRow("typing after an undo is a new step") << "tatbutc" << QStringList{"s"};
    }
    void undoSteps() {
        QFETCH(QString, script);
        QFETCH(QStringList, texts);
        TextDocument doc;
        doc.setPlainText(QStringLiteral("s"));
        for (qsizetype i = 0; i < script.size(); ++i) {
            const QChar op = script[i];
            // The letter after t is consumed here by ++i. The last argument marks the insertion as
            // typing, which lets it join the step before it; the deletion below passes no such
            // mark.
            if (op == QLatin1Char('t'))
                doc.replace(doc.size(), 0, QString(script[++i]), true);
            else if (op == QLatin1Char('d'))
                doc.appendLine(u"D1\nD2");
            else if (op == QLatin1Char('x'))
                doc.replace(doc.size() - 1, 1, {});
            else if (op == QLatin1Char('u'))
                doc.undo();
        }
        const QString last = doc.toPlainText();
        for (const QString& expected : texts) {
            QVERIFY(doc.undo() >= 0);
            QCOMPARE(doc.toPlainText(), expected);
            verifyIndex(doc);
        }
        QVERIFY(!doc.isUndoAvailable());
        // Redoes until -1. However the steps were cut, replaying them all must lead back to the
        // text before the first undo.
        while (doc.redo() >= 0) {
        }
        QCOMPARE(doc.toPlainText(), last);
    }

    void undoAndRedoEdges() {
        TextDocument doc;
        doc.setPlainText(QStringLiteral("a"));
        QCOMPARE(doc.undo(), -1); // a loaded text is not the user's to undo
        doc.appendLine(u"b");
        doc.undo();
        doc.replace(0, 0, u"x");
        QVERIFY(!doc.isRedoAvailable()); // a new edit drops what was undone
        // The edit made while undo is off must leave nothing to undo, even though the insertion of
        // "x" could have been undone until now.
        doc.setUndoRedoEnabled(false);
        doc.appendLine(u"c");
        QVERIFY(!doc.isUndoAvailable());
        doc.setUndoRedoEnabled(true);
        // The text went from "a" to "a\nb", back to "a", then to "xa" and "xa\nc"; switching undo
        // off and on leaves it alone.
        QCOMPARE(doc.toPlainText(), QStringLiteral("xa\nc"));
    }

    void appendLine_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("changes");
        QTest::newRow("first line of an empty text") << ""
                                                     << "a"
                                                     << "a" << 1;
        QTest::newRow("new last line") << "a"
                                       << "b\nc"
                                       << "a\nb\nc" << 1;
        // On a text that isn't empty, even an empty line adds its break, and so counts as a
        // change.
        QTest::newRow("an empty line") << "a"
                                       << ""
                                       << "a\n"
                                       << 1;
        // No break is put before the first line, so nothing changes here and no signal may be
        // sent.
        QTest::newRow("nothing on nothing") << ""
                                            << ""
                                            << "" << 0;
    }
    void appendLine() {
        QFETCH(QString, before);
        QFETCH(QString, line);
        QFETCH(QString, after);
        QFETCH(int, changes);
        TextDocument doc;
        doc.setPlainText(before);
        QSignalSpy changed(&doc, &TextDocument::contentsChanged);
        doc.appendLine(line);
        QCOMPARE(doc.toPlainText(), after);
        QCOMPARE(changed.size(), changes);
        verifyIndex(doc);
    }

    // The document hands out its string shared: the notes keeper's save takes no copy.
    void textIsShared() {
        TextDocument doc;
        doc.setPlainText(QString(1000, QLatin1Char('x')));
        const QString taken = doc.toPlainText();
        // Equal data pointers mean that both strings use one buffer. QString copies it only when
        // one side is modified, which the insert below does to the document's.
        QVERIFY(taken.constData() == doc.toPlainText().constData());
        doc.insert(0, u"y"); // the document's next edit leaves the taken text as it was
        QCOMPARE(taken, QString(1000, QLatin1Char('x')));
    }

    void words_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("next");
        QTest::addColumn<int>("previous");
        QTest::addColumn<int>("wordStart");
        QTest::addColumn<int>("wordEnd");
        //                               0123456789012345
        QTest::newRow("inside a word") << "one two_3  four" << 1 << 4 << 0 << 0 << 3;
        QTest::newRow("underscores and digits") << "one two_3  four" << 5 << 11 << 4 << 4 << 9;
        // A run of blanks is a span of its own, here 9 to 11 with the end excluded. The previous
        // word start is that of "two_3" at 4, not the start of the blanks.
        QTest::newRow("on blanks") << "one two_3  four" << 9 << 11 << 4 << 9 << 11;
        QTest::newRow("punctuation alone") << "a.b" << 1 << 2 << 0 << 1 << 2;
        // At the end of the line there is no character to look at, so the word before it is taken,
        // and the next word start stays at the line's end.
        QTest::newRow("line end") << "ab" << 2 << 2 << 0 << 0 << 2;
        QTest::newRow("letters beyond ASCII") << "grüße x" << 2 << 6 << 0 << 0 << 5;
    }
    void words() {
        QFETCH(QString, line);
        QFETCH(int, column);
        QFETCH(int, next);
        QFETCH(int, previous);
        QFETCH(int, wordStart);
        QFETCH(int, wordEnd);
        QCOMPARE(WordScan::nextWordStart(line, column), next);
        QCOMPARE(WordScan::previousWordStart(line, column), previous);
        QCOMPARE(WordScan::wordAt(line, column), (WordScan::Span{wordStart, wordEnd}));
    }
};

QTEST_MAIN(TestTextDocument)
#include "test_text_document.moc"
