// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// The text box as a user meets it: keys, mouse, clipboard, a very long line, and what assistive
// technology reads and changes.

#include "textbox/TextDocument.h"
#include "textbox/TextView.h"
#include "textbox/TextViewAccessible.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QFontDatabase>
#include <QMimeData>
#include <QScrollBar>
#include <QStyleHints>
#include <QtTest>

// Lets a test row carry a list of key sequences as a column. It has to stand outside every
// namespace and before its first use.
Q_DECLARE_METATYPE(QList<QKeySequence>)

namespace {

// A shown text box holding `text` with the keyboard focus and the caret at `caret`.
struct Box {
    // Declared before the view, its child: members are destroyed in reverse order, so the view
    // goes first and detaches itself. The other way round, the window would try to delete a
    // member.
    QWidget window;
    TextView view{&window};
    explicit Box(const QString& text, qsizetype caret = 0) {
        window.resize(400, 200);
        view.setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont)); // columns line up
        view.setGeometry(0, 0, 400, 200);
        view.setPlainText(text);
        // Anchor and caret at the same position make an empty selection.
        view.setSelection(caret, caret);
        window.show();
        view.setFocus();
        // Key handling and focus depend on the window being the active one, so it is activated
        // after it is shown.
        QApplication::setActiveWindow(&window);
    }
    // One sequence can hold several chords, and each is sent as its own key click.
    void press(const QKeySequence& keys) {
        for (int i = 0; i < keys.count(); ++i)
            QTest::keyClick(&view, keys[i].key(), keys[i].keyboardModifiers());
    }
    QPoint pointOf(qsizetype position) const { return view.characterRect(position).center(); }
    // The pointer moves to `position` with the left button held.
    void dragTo(qsizetype position) {
        // Two pixels left of the character's middle lies in its left half, so the nearest caret
        // place is before the character. The exact middle could go either way.
        const QPoint at = pointOf(position) - QPoint(2, 0);
        // Built by hand so that it reports the left button as held, which makes it a drag; the
        // button that caused the event is none, as for every move.
        QMouseEvent move(QEvent::MouseMove, at, view.viewport()->mapToGlobal(at), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &move);
    }
};

} // namespace

class TestTextView final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void keys_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QList<QKeySequence>>("keys");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("anchor");
        QTest::addColumn<int>("position");
        using K = QList<QKeySequence>;
        const QString two = QStringLiteral("one two\nthree four");
        QTest::newRow("typing") << two << 3 << K{QKeySequence(Qt::Key_X), QKeySequence(Qt::Key_Y)}
                                << "onexy two\nthree four" << 5 << 5;
        QTest::newRow("right, left") << two << 3 << K{Qt::Key_Right, Qt::Key_Right, Qt::Key_Left} << two << 4
                                     << 4;
        QTest::newRow("end, home") << two << 3 << K{Qt::Key_End} << two << 7 << 7;
        QTest::newRow("home") << two << 10 << K{Qt::Key_Home} << two << 8 << 8;
        QTest::newRow("ctrl+end, ctrl+home") << two << 3 << K{Qt::CTRL | Qt::Key_End} << two << 18 << 18;
        QTest::newRow("down keeps the column") << two << 2 << K{Qt::Key_Down} << two << 10 << 10;
        QTest::newRow("down then up comes back") << two << 2 << K{Qt::Key_Down, Qt::Key_Up} << two << 2 << 2;
        QTest::newRow("down on the last line stays") << two << 12 << K{Qt::Key_Down} << two << 12 << 12;
        QTest::newRow("page down to the last line, then its end")
            << two << 0 << K{Qt::Key_PageDown, Qt::Key_PageDown} << two << 18 << 18;
        QTest::newRow("shift selects")
            << two << 0 << K{Qt::SHIFT | Qt::Key_Right, Qt::SHIFT | Qt::Key_Right} << two << 0 << 2;
        QTest::newRow("shift+end selects the rest of the line")
            << two << 4 << K{Qt::SHIFT | Qt::Key_End} << two << 4 << 7;
        QTest::newRow("ctrl+right to the next word")
            << two << 0 << K{Qt::CTRL | Qt::Key_Right} << two << 4 << 4;
        QTest::newRow("ctrl+left over a line break")
            << two << 8 << K{Qt::CTRL | Qt::Key_Left} << two << 7 << 7;
        QTest::newRow("backspace") << two << 3 << K{Qt::Key_Backspace} << "on two\nthree four" << 2 << 2;
        QTest::newRow("backspace joins lines")
            << two << 8 << K{Qt::Key_Backspace} << "one twothree four" << 7 << 7;
        QTest::newRow("delete") << two << 0 << K{Qt::Key_Delete} << "ne two\nthree four" << 0 << 0;
        QTest::newRow("typing replaces the selection")
            << two << 0 << K{Qt::SHIFT | Qt::Key_End, QKeySequence(Qt::Key_Z)} << "z\nthree four" << 1 << 1;
        QTest::newRow("enter breaks the line")
            << two << 3 << K{Qt::Key_Return} << "one\n two\nthree four" << 4 << 4;
        QTest::newRow("tab is typed") << two << 0 << K{Qt::Key_Tab} << "\tone two\nthree four" << 1 << 1;
        QTest::newRow("select all, delete")
            << two << 0 << K{Qt::CTRL | Qt::Key_A, Qt::Key_Delete} << "" << 0 << 0;
        QTest::newRow("typing undone in one step")
            << two << 0 << K{QKeySequence(Qt::Key_A), QKeySequence(Qt::Key_B), Qt::CTRL | Qt::Key_Z} << two
            << 0 << 0;
        QTest::newRow("undo, redo") << two << 0
                                    << K{QKeySequence(Qt::Key_A), Qt::CTRL | Qt::Key_Z,
                                         Qt::CTRL | Qt::SHIFT | Qt::Key_Z}
                                    << "aone two\nthree four" << 1 << 1;
        QTest::newRow("a character of two code units is one step")
            << QStringLiteral("a\U0001F600b") << 1 << K{Qt::Key_Right} << QStringLiteral("a\U0001F600b") << 3
            << 3;
        // Characters as the user sees them: a letter with a combining mark is one step, and the
        // arrow keys go the way the line shows, also in right-to-left text.
        const QString marked = QStringLiteral("e\u0301x");
        QTest::newRow("right steps over a combining mark")
            << marked << 0 << K{Qt::Key_Right} << marked << 2 << 2;
        QTest::newRow("left steps back over it") << marked << 2 << K{Qt::Key_Left} << marked << 0 << 0;
        QTest::newRow("delete takes the letter and its mark")
            << marked << 0 << K{Qt::Key_Delete} << "x" << 0 << 0;
        QTest::newRow("backspace takes the mark alone")
            << marked << 2 << K{Qt::Key_Backspace} << "ex" << 1 << 1;
        const QString hebrew = QStringLiteral("\u05D0\u05D1\u05D2");
        QTest::newRow("left in right-to-left text goes on in it")
            << hebrew << 1 << K{Qt::Key_Left} << hebrew << 2 << 2;
        QTest::newRow("right in right-to-left text goes back in it")
            << hebrew << 1 << K{Qt::Key_Right} << hebrew << 0 << 0;
        QTest::newRow("left at a line's start goes to the line before")
            << two << 8 << K{Qt::Key_Left} << two << 7 << 7;
        const QString mixed = QStringLiteral("ab\n") + hebrew;
        QTest::newRow("right at the start of a right-to-left line goes to the line before")
            << mixed << 3 << K{Qt::Key_Right} << mixed << 2 << 2;
        QTest::newRow("left at the end of a right-to-left line goes to the next")
            << hebrew + QStringLiteral("\nab") << 3 << K{Qt::Key_Left} << hebrew + QStringLiteral("\nab") << 4
            << 4;
    }
    void keys() {
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(QList<QKeySequence>, keys);
        QFETCH(QString, after);
        QFETCH(int, anchor);
        QFETCH(int, position);
        Box box(text, caret);
        for (const QKeySequence& k : keys)
            box.press(k);
        QCOMPARE(box.view.toPlainText(), after);
        QCOMPARE(box.view.anchorPosition(), anchor);
        QCOMPARE(box.view.cursorPosition(), position);
    }

    void clipboard() {
        Box box(QStringLiteral("alpha beta"), 0);
        // The selection runs to the start of the next word, 0 to 6, and so includes the blank; the
        // cut leaves "beta" without one in front.
        box.press(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Right));
        box.press(QKeySequence(Qt::CTRL | Qt::Key_X));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("alpha "));
        QCOMPARE(box.view.toPlainText(), QStringLiteral("beta"));
        box.press(QKeySequence(Qt::CTRL | Qt::Key_End));
        QGuiApplication::clipboard()->setText(QStringLiteral(" one\r\ntwo"));
        box.press(QKeySequence(Qt::CTRL | Qt::Key_V));
        QCOMPARE(box.view.toPlainText(),
                 QStringLiteral("beta one\ntwo")); // other systems' breaks become '\n'
        box.press(QKeySequence(Qt::CTRL | Qt::Key_A));
        box.press(QKeySequence(Qt::CTRL | Qt::Key_C));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("beta one\ntwo"));
    }

    void mouse() {
        Box box(QStringLiteral("first line\nsecond words here"), 0);
        // Offset of the second line: ten characters in the first, plus the break.
        const qsizetype second = 11;
        QTest::mouseClick(box.view.viewport(), Qt::LeftButton, {}, box.pointOf(second + 3) - QPoint(2, 0));
        QCOMPARE(box.view.cursorPosition(), second + 3);
        QTest::mouseClick(box.view.viewport(), Qt::LeftButton, Qt::ShiftModifier,
                          box.pointOf(2) - QPoint(2, 0));
        // Shift keeps the anchor where the plain click put it, at 14, and moves only the caret.
        // The selection runs backwards, with its anchor after its caret.
        QCOMPARE(box.view.anchorPosition(), second + 3);
        QCOMPARE(box.view.cursorPosition(), 2);
        // Offset 9 of the second line is inside "words", which covers 7 to 11. No release follows
        // yet, so the moves below continue this double-click.
        QTest::mouseDClick(box.view.viewport(), Qt::LeftButton, {}, box.pointOf(second + 9));
        QCOMPARE(box.view.selectedText(), QStringLiteral("words"));
        // A drag after the double-click selects whole words, keeping the first one, either way.
        box.dragTo(second + 2);
        QCOMPARE(box.view.selectedText(), QStringLiteral("second words"));
        box.dragTo(second + 15);
        QCOMPARE(box.view.selectedText(), QStringLiteral("words here"));
        // Ends the selecting by whole words; the press below then starts a drag by single
        // characters.
        QTest::mouseRelease(box.view.viewport(), Qt::LeftButton, {}, box.pointOf(second + 15));
        // A drag from one character to another selects what lies between.
        QTest::mousePress(box.view.viewport(), Qt::LeftButton, {}, box.pointOf(1) - QPoint(2, 0));
        box.dragTo(second + 2);
        QTest::mouseRelease(box.view.viewport(), Qt::LeftButton, {}, box.pointOf(second + 2) - QPoint(2, 0));
        QCOMPARE(box.view.selectedText(), QStringLiteral("irst line\nse"));
    }

    // A third click soon after a double-click selects the line, and a drag then selects whole lines.
    void tripleClick() {
        Box box(QStringLiteral("first line\nsecond words here\nthird"), 0);
        const qsizetype second = 11;
        QWidget* viewport = box.view.viewport();
        const QPoint at = box.pointOf(second + 9);
        const auto send = [&](QEvent::Type type, QPoint point, ulong time) {
            QMouseEvent event(type, point, viewport->mapToGlobal(point), Qt::LeftButton,
                              type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                              Qt::NoModifier);
            event.setTimestamp(time);
            QApplication::sendEvent(viewport, &event);
        };
        const ulong interval = ulong(QGuiApplication::styleHints()->mouseDoubleClickInterval());
        const auto doubleClick = [&](ulong time) {
            send(QEvent::MouseButtonPress, at, time);
            send(QEvent::MouseButtonRelease, at, time + 1);
            send(QEvent::MouseButtonPress, at, time + 2);
            send(QEvent::MouseButtonDblClick, at, time + 2);
            send(QEvent::MouseButtonRelease, at, time + 3);
        };
        doubleClick(1000);
        QCOMPARE(box.view.selectedText(), QStringLiteral("words"));
        send(QEvent::MouseButtonPress, at, 1003 + interval / 2);
        QCOMPARE(box.view.selectedText(), QStringLiteral("second words here"));
        box.dragTo(second + 20);
        QCOMPARE(box.view.selectedText(), QStringLiteral("second words here\nthird"));
        box.dragTo(2);
        QCOMPARE(box.view.selectedText(), QStringLiteral("first line\nsecond words here"));
        send(QEvent::MouseButtonRelease, box.pointOf(2), 1010 + interval / 2);

        // Too late, it is a click of its own.
        doubleClick(100000);
        send(QEvent::MouseButtonPress, at, 100003 + interval + 1);
        send(QEvent::MouseButtonRelease, at, 100004 + interval + 1);
        QVERIFY(!box.view.hasSelection());
        QCOMPARE(box.view.cursorPosition(), second + 9);
    }

    // Selected text drags out as a copy; dropped back into the box it moves there, as one undo step.
    void dragSelectedText_data() {
        QTest::addColumn<int>("dropAt");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("selected");
        QTest::newRow("out of the box: a copy, the box keeps it") << -1 << "one two three"
                                                                  << "two";
        QTest::newRow("later in the box") << 13 << "one  threetwo"
                                          << "two";
        QTest::newRow("earlier in the box") << 0 << "twoone  three"
                                            << "two";
        QTest::newRow("into itself: nothing moves") << 5 << "one two three"
                                                    << "two";
    }
    void dragSelectedText() {
        QFETCH(int, dropAt);
        QFETCH(QString, after);
        QFETCH(QString, selected);
        const QString text = QStringLiteral("one two three");
        Box box(text, 0);
        box.view.setSelection(4, 7);
        QString dragged;
        box.view.setDragRunner([&](QDrag& drag) {
            dragged = drag.mimeData()->text();
            if (dropAt >= 0) {
                // As a drag arrives: it enters, moves and is dropped (Qt gives the drop to the widget
                // that took the move).
                const QPoint point = box.pointOf(dropAt) - QPoint(2, 0);
                QDragEnterEvent enter(point, Qt::CopyAction, drag.mimeData(), Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(box.view.viewport(), &enter);
                QDragMoveEvent move(point, Qt::CopyAction, drag.mimeData(), Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(box.view.viewport(), &move);
                QDropEvent drop(point, Qt::CopyAction, drag.mimeData(), Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(box.view.viewport(), &drop);
            }
            return Qt::CopyAction;
        });
        const QPoint start = box.pointOf(5);
        QTest::mousePress(box.view.viewport(), Qt::LeftButton, {}, start);
        QVERIFY(box.view.hasSelection()); // a press on the selection keeps it: it may be a drag
        for (int step = 1; step <= QApplication::startDragDistance(); ++step)
            QTest::mouseMove(box.view.viewport(), start + QPoint(step, 0));
        QCOMPARE(dragged, QStringLiteral("two"));
        QCOMPARE(box.view.toPlainText(), after);
        QCOMPARE(box.view.selectedText(), selected);
        if (after != text) {
            box.press(QKeySequence(Qt::CTRL | Qt::Key_Z));
            QCOMPARE(box.view.toPlainText(), text);
        }
    }

    // A press on the selection that comes up without moving puts the caret there.
    void clickOnSelection() {
        Box box(QStringLiteral("one two three"), 0);
        box.view.setSelection(4, 7);
        QTest::mouseClick(box.view.viewport(), Qt::LeftButton, {}, box.pointOf(5) - QPoint(2, 0));
        QVERIFY(!box.view.hasSelection());
        QCOMPARE(box.view.cursorPosition(), 5);
    }

    // A line added at the end (a drop on the bar) scrolls into view.
    void appendedLineShows() {
        QString lines;
        for (int i = 0; i < 100; ++i)
            lines += QStringLiteral("line %1\n").arg(i);
        Box box(lines, 0);
        box.view.appendLine(QStringLiteral("dropped"));
        const QRect shown = box.view.viewport()->rect();
        QVERIFY(shown.contains(box.view.characterRect(box.view.toPlainText().size() - 1)));
        QCOMPARE(box.view.toPlainText().sliced(box.view.toPlainText().size() - 7), QStringLiteral("dropped"));
    }

    // The end of a line of a million characters: the view scrolls to it, shows the caret there and a
    // click beside it lands on it.
    void veryLongLine() {
        const QString line = QString(QStringLiteral("0123456789")).repeated(100'000);
        Box box(QStringLiteral("short\n") + line, 0);
        box.press(QKeySequence(Qt::CTRL | Qt::Key_End));
        // The six are "short" and its break.
        QCOMPARE(box.view.cursorPosition(), 6 + line.size());
        QVERIFY(box.view.horizontalScrollBar()->value() > 0);
        QVERIFY(box.view.viewport()->rect().contains(box.view.cursorRect().center()));
        // Grabbing makes the viewport paint while it is scrolled to the far end of the line.
        QVERIFY(!box.view.viewport()->grab().isNull());
        // Five characters before the end, which is still in view after the scroll. One pixel left
        // of the middle makes the click land before that character, a million columns in.
        const qsizetype before = box.view.cursorPosition() - 5;
        QTest::mouseClick(box.view.viewport(), Qt::LeftButton, {}, box.pointOf(before) - QPoint(1, 0));
        QCOMPARE(box.view.cursorPosition(), before);
        box.press(QKeySequence(Qt::CTRL | Qt::Key_Home));
        QCOMPARE(box.view.horizontalScrollBar()->value(), 0);
    }

    // What a screen reader finds: an editable text with its characters, caret and selection, which it
    // may change.
    void accessibility() {
        // Has to come before the query below, because Qt keeps the interface it first creates for
        // a widget. That interface belongs to Qt and is not deleted here.
        TextViewAccessible::install();
        Box box(QStringLiteral("one\ntwo"), 2);
        box.view.setAccessibleName(QStringLiteral("Text box"));
        QAccessibleInterface* access = QAccessible::queryAccessibleInterface(&box.view);
        QVERIFY(access);
        QCOMPARE(access->role(), QAccessible::EditableText);
        QCOMPARE(access->text(QAccessible::Name), QStringLiteral("Text box"));
        QVERIFY(access->state().editable && access->state().multiLine);
        QAccessibleTextInterface* text = access->textInterface();
        QVERIFY(text);
        // Three characters, the break and three more; the offsets used below count the break in
        // the same way.
        QCOMPARE(text->characterCount(), 7);
        QCOMPARE(text->text(0, 7), QStringLiteral("one\ntwo"));
        QCOMPARE(text->cursorPosition(), 2);
        // The first argument is the index of the selection, the others its start and its end,
        // which is excluded.
        text->setSelection(0, 4, 7);
        QCOMPARE(box.view.selectedText(), QStringLiteral("two"));
        // Assistive technology asks in screen coordinates, so the point is mapped from the
        // viewport first.
        QCOMPARE(text->offsetAtPoint(box.view.viewport()->mapToGlobal(box.pointOf(5) - QPoint(1, 0))), 5);
        QAccessibleEditableTextInterface* editable = access->editableTextInterface();
        QVERIFY(editable);
        // Offset 3 is just before the break, so the mark ends the first line and does not start
        // the second.
        editable->insertText(3, QStringLiteral("!"));
        QCOMPARE(box.view.toPlainText(), QStringLiteral("one!\ntwo"));
    }
};

QTEST_MAIN(TestTextView)
#include "test_text_view.moc"
