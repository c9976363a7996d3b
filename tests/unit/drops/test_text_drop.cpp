// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// Dropped text in the text box: appended as new last lines, one edit however long the text.

#include "drops/DropHandler.h"

#include "textbox/TextDocument.h"
#include "textbox/TextView.h"
#include <QApplication>

#include <QSignalSpy>
#include <QtTest>

// Each row gives the box's text before the drop, the dropped text and the text expected after it;
// one test body then checks the content, the number of change signals and the undo.
class TestTextDrop final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void appendsAsOneEdit_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("dropped");
        QTest::addColumn<QString>("after");
        QTest::newRow("empty box: first line") << ""
                                               << "one"
                                               << "one";
        QTest::newRow("new last line") << "Your text box"
                                       << "one"
                                       << "Your text box\none";
        // A \r\n pair is one break, not two, and a lone \r counts as a break as well, so four
        // lines are added here.
        QTest::newRow("lines of all kinds of breaks") << "a"
                                                      << "b\r\nc\rd\ne"
                                                      << "a\nb\nc\nd\ne";
        QTest::newRow("markup stays text") << "a"
                                           << "<b>x</b>"
                                           << "a\n<b>x</b>";
        // The dropped text ends in a line break, which must survive as an empty last line.
        QTest::newRow("many lines") << "a" << QString(QStringLiteral("line\n")).repeated(20000)
                                    << "a\n" + QString(QStringLiteral("line\n")).repeated(20000);
        QTest::newRow("one long line")
            << "a" << QString(1 << 20, QLatin1Char('x')) << "a\n" + QString(1 << 20, QLatin1Char('x'));
    }
    // The box tells its listeners (the notes file among them) once, and one undo takes the whole drop
    // back.
    void appendsAsOneEdit() {
        QFETCH(QString, before);
        QFETCH(QString, dropped);
        QFETCH(QString, after);
        TextView box;
        QString fileListBuffer;
        QString urlBuffer;
        box.setPlainText(before);
        // The spy is made after the starting text is set, so that this first change is not
        // counted.
        QSignalSpy changed(&box, &TextView::textChanged);
        applyDropOutcome(dropOutcome(dropped, {}, {}, QStringLiteral("/nonexistent")), box, fileListBuffer,
                         urlBuffer);
        QCOMPARE(box.toPlainText(), after);
        // Counted before the undo below, which changes the text again. Inserting the 20,000 lines
        // one by one, with a signal for each, would fail here.
        QCOMPARE(changed.size(), 1);
        box.undo();
        QCOMPARE(box.toPlainText(), before);
    }
};

// A widget needs an application object, which this macro creates before the tests run.
QTEST_MAIN(TestTextDrop)
#include "test_text_drop.moc"
