// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// Qt's input events as the bar's handlers see them: which handlers run, in which order, with which
// button, shift state and position.

#include "framework/ControlEvents.h"
#include "framework/VirtualKeys.h"

#include <QLineEdit>
#include <QWidget>
#include <QtTest>

namespace {

// Records every event of one control as a line of text.
struct Recorder {
    ControlEvents events;
    QStringList log;

    // Names come out in the order of the table, whatever order the flags were set in, so expected
    // strings must follow it: "Shift+Ctrl+Right", "Left+Double". An empty set gives an empty
    // string, logged as "[]".
    static QString shift(TShiftState s) {
        QStringList parts;
        const std::pair<TShiftFlag, const char*> names[] = {
            {ssShift, "Shift"}, {ssAlt, "Alt"},       {ssCtrl, "Ctrl"},    {ssLeft, "Left"},
            {ssRight, "Right"}, {ssMiddle, "Middle"}, {ssDouble, "Double"}};
        for (const auto& [flag, name] : names)
            if (s & flag)
                parts << QString::fromLatin1(name);
        return parts.join(QLatin1Char('+'));
    }
    static QString button(TMouseButton b) { return b == mbLeft ? "L" : b == mbRight ? "R" : "M"; }

    // The handlers capture this and append to log, so a Recorder must stay where it was built; the
    // handlers of a copy would still write to the first one's log.
    Recorder() {
        events.onClick = TNotifyEvent([this](QObject*) { log << "click"; });
        events.onDblClick = TNotifyEvent([this](QObject*) { log << "dblclick"; });
        events.onMouseDown = TMouseEvent([this](QObject*, TMouseButton b, TShiftState s, int x, int y) {
            log << QStringLiteral("down %1 [%2] %3,%4").arg(button(b), shift(s)).arg(x).arg(y);
        });
        events.onMouseUp = TMouseEvent([this](QObject*, TMouseButton b, TShiftState s, int x, int y) {
            log << QStringLiteral("up %1 [%2] %3,%4").arg(button(b), shift(s)).arg(x).arg(y);
        });
        events.onMouseMove = TMouseMoveEvent([this](QObject*, TShiftState s, int x, int y) {
            log << QStringLiteral("move [%1] %2,%3").arg(shift(s)).arg(x).arg(y);
        });
        // The key arrives by reference, so a handler can change it. This one only reads it, which
        // lets the key go on to the later steps, and logs it as a number, such as 65 for A.
        events.onKeyDown = TKeyEvent([this](QObject*, std::uint16_t& k, TShiftState s) {
            log << QStringLiteral("keydown %1 [%2]").arg(k).arg(shift(s));
        });
        // A char is logged as the character itself, so this gives "keypress a" where the key
        // handlers log a number.
        events.onKeyPress =
            TKeyPressEvent([this](QObject*, char& k) { log << QStringLiteral("keypress %1").arg(k); });
        events.onKeyUp = TKeyEvent([this](QObject*, std::uint16_t& k, TShiftState s) {
            log << QStringLiteral("keyup %1 [%2]").arg(k).arg(shift(s));
        });
    }
};

} // namespace

class TestEventTranslator final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A press and a release: the click comes only for a left release inside the pressed widget, before
    // its onMouseUp; the shift state carries the keys, and the buttons held at that moment.
    void pressAndRelease_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("keys");
        QTest::addColumn<QPoint>("pressAt");
        QTest::addColumn<QPoint>("releaseAt");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("left click inside")
            << int(Qt::LeftButton) << int(Qt::NoModifier) << QPoint(10, 20) << QPoint(12, 21)
            << QStringList{"down L [Left] 10,20", "click", "up L [] 12,21"};
        // The widget is 100 by 50, so y = -30 lies above its top edge. The release is still
        // reported, with its position relative to the widget and not clamped to it.
        QTest::newRow("left release outside: no click")
            << int(Qt::LeftButton) << int(Qt::NoModifier) << QPoint(10, 20) << QPoint(10, -30)
            << QStringList{"down L [Left] 10,20", "up L [] 10,-30"};
        // The release is inside the widget, yet no click is expected because the button is not the
        // left one. Shift and Ctrl are still held on release, while Right has dropped out of the
        // state.
        QTest::newRow("right press with Shift and Ctrl")
            << int(Qt::RightButton) << int(Qt::ShiftModifier | Qt::ControlModifier) << QPoint(5, 6)
            << QPoint(5, 6) << QStringList{"down R [Shift+Ctrl+Right] 5,6", "up R [Shift+Ctrl] 5,6"};
    }
    void pressAndRelease() {
        QFETCH(int, button);
        QFETCH(int, keys);
        QFETCH(QPoint, pressAt);
        QFETCH(QPoint, releaseAt);
        QFETCH(QStringList, expected);
        QWidget w;
        w.resize(100, 50);
        Recorder r;
        // Declared after the widget and the recorder, so it is destroyed before both of the
        // objects it refers to.
        EventTranslator t(w, r.events, &w);
        QTest::mousePress(&w, Qt::MouseButton(button), Qt::KeyboardModifiers(keys), pressAt);
        QTest::mouseRelease(&w, Qt::MouseButton(button), Qt::KeyboardModifiers(keys), releaseAt);
        QCOMPARE(r.log, expected);
    }

    // The second press of a double click: onDblClick, then a press marked ssDouble, and no click.
    void doubleClick() {
        QWidget w;
        w.resize(100, 50);
        Recorder r;
        EventTranslator t(w, r.events, &w);
        QTest::mouseDClick(&w, Qt::LeftButton, Qt::NoModifier, QPoint(7, 8));
        // The log is cut at "dblclick" because the first press of the pair may leave entries of
        // its own, a click among them. If "dblclick" never came, the comparison below fails on its
        // first entry.
        const QStringList afterSecondPress = r.log.mid(r.log.indexOf("dblclick"));
        QCOMPARE(afterSecondPress.mid(0, 2), (QStringList{"dblclick", "down L [Left+Double] 7,8"}));
        QVERIFY(!afterSecondPress.contains("click"));
    }

    void moveWithButtonHeld() {
        QWidget w;
        w.resize(100, 50);
        Recorder r;
        EventTranslator t(w, r.events, &w);
        // Built by hand to set the two button arguments apart: a move has no button that caused
        // it, but Left is among those held. The point (-3, 70) is outside the 100 by 50 widget, as
        // in a drag past its edge, and must arrive unchanged.
        QMouseEvent move(QEvent::MouseMove, QPointF(-3, 70), w.mapToGlobal(QPointF(-3, 70)), Qt::NoButton,
                         Qt::LeftButton, Qt::AltModifier);
        QApplication::sendEvent(&w, &move);
        QCOMPARE(r.log, (QStringList{"move [Alt+Left] -3,70"}));
    }

    void keys_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        // Key down and key up carry the key code, 65, while the key press carries the character
        // from the event's text, here a lower-case "a".
        QTest::newRow("letter") << int(Qt::Key_A) << "a"
                                << QStringList{"keydown 65 []", "keypress a", "keyup 65 []"};
        QTest::newRow("escape") << int(Qt::Key_Escape) << "\x1b"
                                << QStringList{QStringLiteral("keydown %1 []").arg(vkEscape), "keypress \x1b",
                                               QStringLiteral("keyup %1 []").arg(vkEscape)};
        // With empty text there is no character to pass on, so key down is followed directly by
        // key up. Escape, above, does have a character and therefore gets a key press.
        QTest::newRow("arrow, no character") << int(Qt::Key_Left) << ""
                                             << QStringList{QStringLiteral("keydown %1 []").arg(vkLeft),
                                                            QStringLiteral("keyup %1 []").arg(vkLeft)};
    }
    void keys() {
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        QWidget w;
        Recorder r;
        EventTranslator t(w, r.events, &w);
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
        // The release carries the same text as the press, yet the expected logs hold at most one
        // key press, which comes before the key up.
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(&w, &down);
        QApplication::sendEvent(&w, &up);
        QCOMPARE(r.log, expected);
    }

    // A handler that sets Key to 0 swallows the key: the widget does not see it.
    void zeroedKeyIsSwallowed() {
        // A line edit inserts the characters that reach it, so its text shows which keys got
        // through.
        QLineEdit w;
        Recorder r;
        // Replaces the recorder's own key down handler, which is why the log expected below has no
        // "keydown" entries, not even for B.
        r.events.onKeyDown = TKeyEvent([](QObject*, std::uint16_t& k, TShiftState) {
            if (k == 'A')
                k = 0;
        });
        EventTranslator t(w, r.events, &w);
        QTest::keyClick(&w, Qt::Key_A, Qt::NoModifier);
        QTest::keyClick(&w, Qt::Key_B, Qt::NoModifier);
        QCOMPARE(w.text(), QStringLiteral("b"));
        // No key press follows the swallowed key down; its key up still comes.
        QCOMPARE(r.log, (QStringList{"keyup 65 []", "keypress b", "keyup 66 []"}));
    }
};

// Supplies a main that creates the QApplication, without which no QWidget can be constructed.
QTEST_MAIN(TestEventTranslator)
#include "test_event_translator.moc"
