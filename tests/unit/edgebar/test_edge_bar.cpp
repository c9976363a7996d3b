// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// The edge bar on a real main window, offscreen, with a 1024x768 screen whose work area is 1024x738 and
// timer ticks fired by the test.

#include "app/CommandMenu.h"
#include "app/EdgeForm.h"
#include "edgebar/RubberBand.h"
#include "framework/Application.h"
#include "framework/Form.h"
#include "framework/Panel.h"
#include "framework/ScreenSource.h"
#include "framework/Timer.h"
#include "framework/UserFeedback.h"
#include "framework/VirtualKeys.h"
#include "platform/WindowPlatform.h"
#include "settings/IniFile.h"
#include "support/BarParts.h"
#include "support/FixedScreenSource.h"
#include "support/RecordingFeedback.h"
#include "support/RectToString.h"
#include "support/TestBar.h"

#include <QAction>
#include <QLayout>
#include <QtTest>

Q_DECLARE_METATYPE(TAlign)
Q_DECLARE_METATYPE(Rect)

namespace {

// Counts the events of the given types that each watched object receives.
class EventCounter final : public QObject {
public:
    explicit EventCounter(QList<QEvent::Type> types)
        : m_types(std::move(types)) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (m_types.contains(event->type()))
            ++m_counts[watched->objectName() + QLatin1Char('/') + QString::number(event->type())];
        return false;
    }
    int most() const {
        int n = 0;
        for (int c : m_counts)
            n = std::max(n, c);
        return n;
    }
    QString busiest() const {
        QString name;
        for (auto it = m_counts.cbegin(); it != m_counts.cend(); ++it)
            if (it.value() == most())
                name = it.key();
        return QStringLiteral("%1 events to %2 (object/event type)").arg(most()).arg(name);
    }

private:
    QList<QEvent::Type> m_types;
    QHash<QString, int> m_counts;
};

struct Bar : TestBar {
    EdgeBar& bar = edgeForm.edgeBar();

    void tick() { parts.tickTimer->fire(); }
    void closeByTicks() {
        screen.setCursorPos(QPoint(500, 100));
        tick();
        tick();
    }
    Rect bounds() const { return form.boundsRect(); }
    QObject* panel() { return parts.outerPanel; }
};

} // namespace

class TestEdgeBar final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void startsOpenAtTheBottom() {
        Bar b;
        b.start();
        QCOMPARE(b.form.align(), alBottom);
        QCOMPARE(b.bar.openSize(), 95);
        QVERIFY(b.bar.isOpen());
        QCOMPARE(b.bounds(), (Rect{0, 643, 1024, 738}));
        QVERIFY(b.parts.outerPanel->isVisible());
    }

    void initialAlign_data() {
        QTest::addColumn<TAlign>("initial");
        QTest::addColumn<TAlign>("after");
        QTest::addColumn<int>("openSize");
        QTest::newRow("none") << alNone << alBottom << 95;
        QTest::newRow("client") << alClient << alBottom << 95;
        QTest::newRow("custom") << alCustom << alBottom << 95;
        QTest::newRow("left keeps, width is the size") << alLeft << alLeft << 120;
        QTest::newRow("top keeps") << alTop << alTop << 95;
    }
    void initialAlign() {
        QFETCH(TAlign, initial);
        QFETCH(TAlign, after);
        QFETCH(int, openSize);
        Bar b;
        b.form.setAlign(initial);
        if (initial == alLeft)
            b.form.setBounds(0, 0, 120, 500);
        b.start();
        QCOMPARE(b.form.align(), after);
        QCOMPARE(b.bar.openSize(), openSize);
    }

    // The window's handler wins over the panel's; the panel's is only kept when the window had none.
    void savedHandlerPrecedence() {
        Bar b;
        QStringList calls;
        b.form.events.onClick = TNotifyEvent([&](QObject*) { calls << "window"; });
        b.parts.outerPanel->events.onClick = TNotifyEvent([&](QObject*) { calls << "panel"; });
        b.form.events.onResize.clear();
        b.parts.outerPanel->events.onDblClick = TNotifyEvent([&](QObject*) { calls << "panel dbl"; });
        b.start();
        b.parts.outerPanel->events.onClick(b.panel());
        b.form.events.onClick(&b.form);
        b.form.events.onDblClick(&b.form);
        QCOMPARE(calls, (QStringList{"window", "window", "panel dbl"}));
    }

    void pressOnClosedStripOpensAndIsNotPassedOn() {
        Bar b;
        int passedOn = 0;
        b.form.events.onMouseDown =
            TMouseEvent([&](QObject*, TMouseButton, TShiftState, int, int) { ++passedOn; });
        b.start();
        b.closeByTicks();
        QVERIFY(!b.bar.isOpen());
        QCOMPARE(b.bounds(), (Rect{0, 735, 1024, 738}));
        QVERIFY(!b.parts.outerPanel->isVisible());
        b.form.events.onMouseDown(&b.form, mbLeft, ssLeft, 500, 1);
        QVERIFY(b.bar.isOpen());
        QCOMPARE(b.bounds(), (Rect{0, 643, 1024, 738}));
        QVERIFY(b.parts.outerPanel->isVisible());
        QVERIFY(!b.bar.dragging());
        QCOMPARE(passedOn, 0);
    }

    void pressesOnTheOpenBar() {
        Bar b;
        QList<TMouseButton> passed;
        b.form.events.onMouseDown =
            TMouseEvent([&](QObject*, TMouseButton button, TShiftState, int, int) { passed << button; });
        b.start();
        b.parts.outerPanel->events.onMouseDown(b.panel(), mbLeft, ssLeft, 500, 50); // middle
        QVERIFY(!b.bar.dragging());
        b.parts.outerPanel->events.onMouseDown(b.panel(), mbRight, ssRight, 500, 50);
        b.parts.outerPanel->events.onMouseDown(b.panel(), mbLeft, TShiftState(ssLeft) | ssDouble, 500, 4);
        QVERIFY(!b.bar.dragging()); // the second press of a double click never starts a drag
        QCOMPARE(passed, (QList<TMouseButton>{mbRight, mbLeft}));
    }

    void tickDoesNothingWhenClosedKeptOpenOrDragging() {
        Bar b;
        int chained = 0;
        b.parts.tickTimer->setOnTimer(TNotifyEvent([&](QObject*) { ++chained; }));
        b.start();
        b.closeByTicks();
        QCOMPARE(chained, 2);
        b.tick(); // closed
        QCOMPARE(chained, 2);

        b.bar.keepOpenChosen(nullptr);
        QVERIFY(b.bar.isOpen());
        b.tick();
        b.tick(); // Keep Open
        QVERIFY(b.bar.isOpen());
        QCOMPARE(chained, 2);

        b.bar.autoCloseChosen(nullptr);
        b.parts.outerPanel->events.onMouseDown(b.panel(), mbLeft, ssLeft, 500, 4); // inner edge: drag
        QVERIFY(b.bar.dragging());
        b.tick();
        b.tick();
        QVERIFY(b.bar.isOpen());
        QCOMPARE(chained, 2);
    }

    void firstQuietTickOnlyClearsActivity() {
        Bar b;
        b.start();
        b.screen.setCursorPos(QPoint(500, 100));
        QVERIFY(b.bar.active());
        b.tick();
        QVERIFY(b.bar.isOpen());
        QVERIFY(!b.bar.active());
        b.tick();
        QVERIFY(!b.bar.isOpen());
    }

    void cursorTestIncludesBothEnds_data() {
        QTest::addColumn<QPoint>("cursor");
        QTest::addColumn<bool>("staysOpen");
        QTest::newRow("bottom-right corner, one past") << QPoint(1024, 738) << true;
        QTest::newRow("top-left corner") << QPoint(0, 643) << true;
        QTest::newRow("just above") << QPoint(500, 642) << false;
        QTest::newRow("two past the right") << QPoint(1025, 700) << false;
    }
    void cursorTestIncludesBothEnds() {
        QFETCH(QPoint, cursor);
        QFETCH(bool, staysOpen);
        Bar b;
        b.start();
        b.screen.setCursorPos(cursor);
        b.tick();
        b.tick();
        b.tick();
        QCOMPARE(b.bar.isOpen(), staysOpen);
    }

    void busyCountsAsActivity() {
        Bar b;
        b.bar.setBusy(true);
        b.start();
        b.closeByTicks();
        QVERIFY(b.bar.isOpen());
        b.bar.setBusy(false);
        b.tick();
        b.tick();
        QVERIFY(!b.bar.isOpen());
    }

    // An idle bar is not woken every second: the tick runs only while it could close the bar.
    void tickRunsOnlyWhileItCanClose() {
        Bar b;
        b.form.create();
        b.form.show();
        Timer& timer = *b.parts.tickTimer;
        QVERIFY(timer.isRunning());
        b.bar.setOpen(false);
        QVERIFY(!timer.isRunning());
        b.form.events.onMouseMove(&b.form, TShiftState(), 500, 1);
        QVERIFY(b.bar.isOpen());
        QVERIFY(timer.isRunning());
        b.bar.keepOpenChosen(nullptr);
        QVERIFY(!timer.isRunning());
        b.bar.autoCloseChosen(nullptr);
        QVERIFY(timer.isRunning());
    }

    void slideToNegativeGivesZero() {
        Bar b;
        b.start();
        b.bar.slideTo(-5);
        QCOMPARE(b.bar.thickness(), 0);
        QCOMPARE(b.form.height(), 0);
    }

    void keepOpenAndAutoClose() {
        Bar b;
        b.start();
        b.closeByTicks();
        QVERIFY(!b.bar.isOpen());
        b.bar.keepOpenChosen(nullptr);
        QVERIFY(b.bar.isOpen());
        QCOMPARE(b.form.height(), 95);
        QVERIFY(b.edgeForm.menu().keepOpenItem->isChecked());
        QVERIFY(!b.edgeForm.menu().autoCloseItem->isChecked());
        b.bar.autoCloseChosen(nullptr);
        QVERIFY(b.bar.isOpen()); // not closed at once
        QVERIFY(!b.edgeForm.menu().keepOpenItem->isChecked());
        QVERIFY(b.edgeForm.menu().autoCloseItem->isChecked());
        b.closeByTicks();
        QVERIFY(!b.bar.isOpen());
    }

    void moveChainsToResizeHandlerWithWindowAsSender() {
        Bar b;
        QList<QObject*> senders;
        b.form.events.onResize = TNotifyEvent([&](QObject* s) { senders << s; });
        b.start();
        senders.clear();
        b.screen.setWorkArea(QRect(0, 0, 1024, 700)); // the panel grew: the bar moves up, same size
        QCOMPARE(b.bounds(), (Rect{0, 605, 1024, 700}));
        QCOMPARE(senders, (QList<QObject*>{&b.form}));
    }

    // Every thickness the window passes through on its way, one pixel a step. A request that arrives
    // while the bar slides turns the running slide round where it is (or lets it go on to the same end);
    // a second slide nested inside the first would restart from its own start and show as a jump.
    void slideStepsAndRetargets_data() {
        QTest::addColumn<bool>("startsOpen");
        QTest::addColumn<int>("askAt"); // the thickness at which the second request comes; 0: none
        QTest::addColumn<bool>("askOpen");
        QTest::addColumn<bool>("endsOpen");
        QTest::newRow("closes") << true << 0 << false << false;
        QTest::newRow("opens") << false << 0 << true << true;
        QTest::newRow("open while closing turns round") << true << 85 << true << true;
        QTest::newRow("close while opening turns round") << false << 13 << false << false;
        QTest::newRow("open while opening goes on") << false << 13 << true << true;
        QTest::newRow("close while closing goes on") << true << 85 << false << false;
    }
    void slideStepsAndRetargets() {
        QFETCH(bool, startsOpen);
        QFETCH(int, askAt);
        QFETCH(bool, askOpen);
        QFETCH(bool, endsOpen);
        Bar b;
        b.start();
        if (!startsOpen)
            b.closeByTicks();
        const int from = b.form.height();
        QCOMPARE(from, startsOpen ? 95 : 3);

        QList<int> passed;
        bool asked = false;
        const TNotifyEvent chained = b.form.events.onResize;
        b.form.events.onResize = TNotifyEvent([&](QObject* sender) {
            passed << b.form.height();
            if (passed.last() == askAt && !asked) {
                asked = true;
                QTimer::singleShot(0, &b.form, [&] { b.bar.setOpen(askOpen); });
            }
            chained(sender);
        });
        if (startsOpen)
            b.closeByTicks();
        else
            b.bar.setOpen(true);

        const int to = endsOpen ? 95 : 3;
        QList<int> expected;
        const auto stepTo = [&expected](int at, int end) {
            while (at != end)
                expected << (at += at < end ? 1 : -1);
        };
        const int turn = askAt != 0 ? askAt : to;
        stepTo(from, turn);
        stepTo(turn, to);
        QCOMPARE(passed, expected);
        QCOMPARE(asked, askAt != 0);
        QCOMPARE(b.bar.isOpen(), endsOpen);
        QCOMPARE(b.form.height(), to);
        QCOMPARE(b.parts.outerPanel->isVisible(), endsOpen);
    }

    // A press on m_outerPanel, moves with the button held, then the end of the gesture. During the drag only
    // the band moves; the band is on screen while the pointer has moved; at the end it is gone and the
    // bar is where the gesture left it. A double click, a key or a second button cancels the drag.
    void dragGesture_data() {
        QTest::addColumn<QPoint>("press");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QList<QPoint>>("moves");
        QTest::addColumn<Rect>("band");   // dragRect after the moves; empty: not looked at
        QTest::addColumn<TAlign>("edge"); // newEdge after the moves
        QTest::addColumn<QString>("end");
        QTest::addColumn<int>("openSize");
        QTest::addColumn<Rect>("bounds");
        const Rect bottom{0, 643, 1024, 738};
        QTest::newRow("resize by the inner edge")
            << QPoint(500, 4) << int(edmTop) << QList<QPoint>{{500, -46}} << Rect{0, 593, 1024, 738} << alNone
            << "release" << 145 << Rect{0, 593, 1024, 738};
        QTest::newRow("press and release without a move changes nothing")
            << QPoint(500, 4) << int(edmTop) << QList<QPoint>{} << Rect{} << alNone << "click, release" << 95
            << bottom;
        QTest::newRow("re-dock released away from every edge restores the start")
            << QPoint(1020, 50) << int(edmMove) << QList<QPoint>{{2, -343}, {500, -300}} << Rect{} << alNone
            << "release" << 95 << bottom;
        QTest::newRow("a key cancels the drag")
            << QPoint(500, 4) << int(edmTop) << QList<QPoint>{{500, -100}} << Rect{0, 539, 1024, 738}
            << alNone << "Escape, release" << 95 << bottom;
    }

    // A slide step is the new thickness and the pending events: no child of the window is laid out or
    // painted at each step, and after the slide the children lie where the final size puts them.
    void slideStepsLeaveTheChildrenAlone_data() {
        QTest::addColumn<bool>("open");
        QTest::newRow("closing") << false;
        QTest::newRow("opening") << true;
    }
    void slideStepsLeaveTheChildrenAlone() {
        QFETCH(bool, open);
        Bar b;
        b.start();
        if (open)
            b.closeByTicks();
        QTRY_COMPARE(b.form.window().height(), open ? 3 : 95);
        QApplication::processEvents(); // nothing of the start may count for the slide
        EventCounter counter({QEvent::Resize, QEvent::Paint});
        for (QWidget* child : b.form.window().findChildren<QWidget*>())
            child->installEventFilter(&counter);
        b.bar.setOpen(open);
        QCOMPARE(b.form.height(), open ? 95 : 3);
        QVERIFY2(counter.most() <= 2, qPrintable(counter.busiest()));
        // The closed strip shows no child (the right-hand bevel hides with the panel), so only the open
        // bar's children have a place to be checked.
        QCOMPARE(b.parts.rightBevel->isVisible(), open);
        if (!open)
            return;
        const QRect right = b.parts.rightBevel->geometry();
        QCOMPARE(right.height(), 95);
        b.form.window().layout()->invalidate();
        b.form.window().layout()->activate();
        QCOMPARE(right, b.parts.rightBevel->geometry()); // laid out already for the final size
    }

    void dragGesture() {
        QFETCH(QPoint, press);
        QFETCH(int, mode);
        QFETCH(QList<QPoint>, moves);
        QFETCH(Rect, band);
        QFETCH(TAlign, edge);
        QFETCH(QString, end);
        QFETCH(int, openSize);
        QFETCH(Rect, bounds);
        Bar b;
        b.start();
        const Rect before = b.bounds();
        auto& pe = b.parts.outerPanel->events;
        pe.onMouseDown(b.panel(), mbLeft, ssLeft, press.x(), press.y());
        QCOMPARE(int(b.bar.dragMode()), mode);
        QVERIFY(b.bar.dragging());
        QVERIFY(!b.bar.rectShown());
        QCOMPARE(b.form.cursor(), crDefault); // the cursor is not changed by the press itself

        QPoint last = press;
        for (QPoint at : moves) {
            pe.onMouseMove(b.panel(), ssLeft, at.x(), at.y());
            last = at;
        }
        QCOMPARE(b.bar.newEdge(), edge);
        if (band != Rect{}) {
            QCOMPARE(b.bar.dragRect(), band);
            QVERIFY(b.bar.rectShown());
            QVERIFY(b.bar.screenBand() && b.bar.screenBand()->isVisible());
        }
        QCOMPARE(b.bounds(), before); // nothing moves during the drag

        if (end.startsWith(QStringLiteral("Escape"))) {
            std::uint16_t key = vkEscape;
            b.form.events.onKeyDown(&b.form, key, TShiftState());
            QVERIFY(!b.bar.dragging());
            QVERIFY(!b.bar.screenBand());
        } else if (end.startsWith(QStringLiteral("click"))) {
            pe.onClick(b.panel());
        }
        pe.onMouseUp(b.panel(), mbLeft, TShiftState(), last.x(), last.y());
        QVERIFY(!b.bar.dragging());
        QVERIFY(!b.bar.screenBand());
        QCOMPARE(b.form.align(), alBottom);
        QCOMPARE(b.bar.openSize(), openSize);
        QCOMPARE(b.bounds(), bounds);
    }

    void redockToLeftAndBack() {
        Bar b;
        b.start();
        auto& pe = b.parts.outerPanel->events;
        pe.onMouseDown(b.panel(), mbLeft, ssLeft, 4, 50);
        QCOMPARE(b.bar.dragMode(), edmMove);
        pe.onMouseMove(b.panel(), ssLeft, 2, -343);
        QCOMPARE(b.bar.newEdge(), alLeft);
        QCOMPARE(b.bar.dragRect(), (Rect{0, 0, 95, 768}));
        pe.onMouseUp(b.panel(), mbLeft, TShiftState(), 2, -343);
        QCOMPARE(b.form.align(), alLeft);
        QCOMPARE(b.bounds(), (Rect{0, 0, 95, 738}));

        // It still closes and opens at its new edge.
        b.closeByTicks();
        QCOMPARE(b.bounds(), (Rect{0, 0, 3, 738}));
        b.form.events.onMouseMove(&b.form, TShiftState(), 1, 300);
        QCOMPARE(b.bounds(), (Rect{0, 0, 95, 738}));

        // Back to the bottom by the bar's top end.
        pe.onMouseDown(b.panel(), mbLeft, ssLeft, 50, 3);
        QCOMPARE(b.bar.dragMode(), edmMove);
        pe.onMouseMove(b.panel(), ssLeft, 500, 765);
        pe.onMouseUp(b.panel(), mbLeft, TShiftState(), 500, 765);
        QCOMPARE(b.form.align(), alBottom);
        QCOMPARE(b.bounds(), (Rect{0, 643, 1024, 738}));
    }

    // A touch is a plain move that Qt's own dispatch delivers to whatever child lies under the pointer;
    // every column of the strip must reach the bar, the one under the right-hand bevel too (-1 below).
    void touchOnEveryColumnOfTheStripOpens_data() {
        QTest::addColumn<TAlign>("edge");
        QTest::addColumn<int>("across");
        QTest::newRow("bottom, left end") << alBottom << 0;
        QTest::newRow("bottom, under the bevel") << alBottom << -1;
        QTest::newRow("bottom, right end") << alBottom << 1023;
        QTest::newRow("left, outer column") << alLeft << 0;
        QTest::newRow("left, middle column") << alLeft << 1;
        QTest::newRow("left, inner column") << alLeft << 2;
    }
    void touchOnEveryColumnOfTheStripOpens() {
        QFETCH(TAlign, edge);
        QFETCH(int, across);
        Bar b;
        b.start();
        if (edge == alLeft) {
            auto& pe = b.parts.outerPanel->events;
            pe.onMouseDown(b.panel(), mbLeft, ssLeft, 4, 50);
            pe.onMouseMove(b.panel(), ssLeft, 2, -343);
            pe.onMouseUp(b.panel(), mbLeft, TShiftState(), 2, -343);
            QCOMPARE(b.form.align(), alLeft);
        }
        b.closeByTicks();
        QVERIFY(!b.bar.isOpen());
        QTRY_COMPARE(b.form.window().size(), edge == alLeft ? QSize(3, 738) : QSize(1024, 3));
        QPoint at = edge == alLeft ? QPoint(across, 300) : QPoint(across, 1);
        if (across < 0)
            at = b.parts.rightBevel->geometry().center();
        QTest::mouseMove(b.form.window().windowHandle(), at);
        QVERIFY2(b.bar.isOpen(),
                 qPrintable(QStringLiteral("a move at %1,%2 left the bar closed").arg(at.x()).arg(at.y())));
    }

    // Moves over the children of the open bar (the title line, the inner panel) reach the edge bar
    // through Qt's own dispatch, so the cursor shows what a press there would start.
    void cursorOverChildren_data() {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<int>("cursor");
        QTest::newRow("title line, inner edge") << QPoint(500, 5) << int(crSizeNS);
        QTest::newRow("title line, left end") << QPoint(5, 12) << int(crDrag);
        QTest::newRow("title line, middle") << QPoint(500, 13) << int(crDefault);
        QTest::newRow("panel bevel, inner edge") << QPoint(500, 1) << int(crSizeNS);
    }
    void cursorOverChildren() {
        QFETCH(QPoint, at);
        QFETCH(int, cursor);
        Bar b;
        b.start();
        QTRY_COMPARE(b.form.window().size(), QSize(1024, 95));
        QTest::mouseMove(b.form.window().windowHandle(), QPoint(500, 50));
        QTest::mouseMove(b.form.window().windowHandle(), at);
        QCOMPARE(int(b.form.cursor()), cursor);
    }

    // Two monitors side by side, the panel on the left (primary) one: a re-dock to the right monitor's
    // outer edge moves the bar there, the seam between them docks nothing, and when that monitor goes
    // the bar goes back to the primary one.
    void redockToAnotherMonitor() {
        Bar b;
        b.screen.setMonitors(
            {{QStringLiteral("LEFT"), QRect(0, 0, 1024, 768), QRect(0, 0, 1024, 738)},
             {QStringLiteral("RIGHT"), QRect(1024, 0, 1024, 768), QRect(1024, 0, 1024, 768)}});
        b.start();
        QCOMPARE(b.bounds(), (Rect{0, 643, 1024, 738}));
        auto& pe = b.parts.outerPanel->events;

        pe.onMouseDown(b.panel(), mbLeft, ssLeft, 4, 50);
        pe.onMouseMove(b.panel(), ssLeft, 1020, -343); // on the seam, left of it
        QCOMPARE(b.bar.newEdge(), alNone);
        pe.onMouseMove(b.panel(), ssLeft, 1027, -343); // on the seam, right of it
        QCOMPARE(b.bar.newEdge(), alNone);
        pe.onMouseUp(b.panel(), mbLeft, TShiftState(), 1027, -343);
        QCOMPARE(b.form.align(), alBottom);
        QCOMPARE(b.bounds(), (Rect{0, 643, 1024, 738}));

        pe.onMouseDown(b.panel(), mbLeft, ssLeft, 4, 50);
        pe.onMouseMove(b.panel(), ssLeft, 2045, -343);
        QCOMPARE(b.bar.newEdge(), alRight);
        QCOMPARE(b.bar.dragRect(), (Rect{1953, 0, 2048, 768}));
        pe.onMouseUp(b.panel(), mbLeft, TShiftState(), 2045, -343);
        QCOMPARE(b.form.align(), alRight);
        QCOMPARE(b.form.monitor(), QStringLiteral("RIGHT"));
        QCOMPARE(b.bounds(), (Rect{1953, 0, 2048, 768}));

        b.screen.setMonitors({{QStringLiteral("LEFT"), QRect(0, 0, 1024, 768), QRect(0, 0, 1024, 738)}});
        QCOMPARE(b.bounds(), (Rect{929, 0, 1024, 738}));
        QCOMPARE(b.form.monitor(), QStringLiteral("RIGHT")); // kept for when it returns
    }

    void cornerPress_data() {
        QTest::addColumn<TAlign>("docked");
        QTest::addColumn<QPoint>("press");
        QTest::addColumn<int>("mode");
        QTest::newRow("bottom bar, upper-left corner: re-dock") << alBottom << QPoint(5, 5) << int(edmMove);
        QTest::newRow("left bar, upper-right corner: resize") << alLeft << QPoint(90, 5) << int(edmRight);
        QTest::newRow("bottom bar, outer edge: nothing") << alBottom << QPoint(500, 93) << int(edmNone);
    }
    void cornerPress() {
        QFETCH(TAlign, docked);
        QFETCH(QPoint, press);
        QFETCH(int, mode);
        Bar b;
        b.form.setAlign(docked);
        if (docked == alLeft)
            b.form.setBounds(0, 0, 95, 738);
        b.start();
        b.parts.outerPanel->events.onMouseDown(b.panel(), mbLeft, ssLeft, press.x(), press.y());
        QCOMPARE(int(b.bar.dragMode()), mode);
        QCOMPARE(b.bar.dragging(), mode != edmNone);
    }

    void cursorFeedback_data() {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<int>("cursor");
        QTest::newRow("inner edge") << QPoint(500, 3) << int(crSizeNS);
        QTest::newRow("left end") << QPoint(3, 50) << int(crDrag);
        QTest::newRow("middle") << QPoint(500, 50) << int(crDefault);
        QTest::newRow("outer edge") << QPoint(500, 94) << int(crDefault);
    }
    void cursorFeedback() {
        QFETCH(QPoint, at);
        QFETCH(int, cursor);
        Bar b;
        b.start();
        b.parts.outerPanel->events.onMouseMove(b.panel(), TShiftState(), at.x(), at.y());
        QCOMPARE(int(b.form.cursor()), cursor);
        QCOMPARE(int(b.parts.outerPanel->cursorId()), cursor);
    }

    void closedBarShowsTheArrow() {
        Bar b;
        b.start();
        b.parts.outerPanel->events.onMouseMove(b.panel(), TShiftState(), 500, 3);
        QCOMPARE(b.form.cursor(), crSizeNS);
        b.closeByTicks();
        QCOMPARE(b.form.cursor(), crDefault);
    }

    void panelMouseMoveIsChainedOnlyWhileOpen() {
        Bar b;
        int moves = 0;
        b.parts.outerPanel->events.onMouseMove =
            TMouseMoveEvent([&](QObject*, TShiftState, int, int) { ++moves; });
        b.start();
        b.form.events.onMouseMove(&b.form, TShiftState(), 500, 50);
        b.parts.outerPanel->events.onMouseMove(b.panel(), TShiftState(), 500, 50);
        QCOMPARE(moves, 2);
        b.bar.keepOpenChosen(nullptr);
        b.bar.autoCloseChosen(nullptr);
        b.closeByTicks();
        b.form.events.onMouseMove(&b.form, TShiftState(), 500, 1); // opens, not passed on
        QCOMPARE(moves, 2);
    }

    // The pointer leaves the closed strip and comes back to the very pixel where it left: Qt drops that
    // move as a repeat, and only the enter tells of the touch.
    void pointerBackOnTheSamePixelOpens() {
        Bar b;
        b.start();
        b.closeByTicks();
        QTRY_COMPARE(b.form.window().size(), QSize(1024, 3));
        QWindow* window = b.form.window().windowHandle();
        const QPoint at(500, 1);
        QTest::mouseMove(window, at);
        QVERIFY(b.bar.isOpen());
        b.closeByTicks();
        QVERIFY(!b.bar.isOpen());
        QTRY_COMPARE(b.form.window().size(), QSize(1024, 3));

        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(window, &leave);
        const QPointF local(at);
        QEnterEvent enter(local, local, QPointF(b.form.window().mapToGlobal(at)));
        QCoreApplication::sendEvent(window, &enter);
        QTest::mouseMove(window, at);
        QVERIFY(b.bar.isOpen());
    }

    // When the work area changes (the panel went or came back), the closed bar docks again; a pointer
    // resting where the strip now lies is a touch, one elsewhere is not.
    void pointerRestingOnTheRedockedStrip_data() {
        QTest::addColumn<QRect>("workArea");
        QTest::addColumn<QPoint>("pointer");
        QTest::addColumn<bool>("opens");
        QTest::newRow("panel gone, pointer on the screen's last row")
            << QRect(0, 0, 1024, 768) << QPoint(500, 767) << true;
        QTest::newRow("panel gone, pointer on the strip's first row")
            << QRect(0, 0, 1024, 768) << QPoint(0, 765) << true;
        QTest::newRow("panel gone, pointer above the strip")
            << QRect(0, 0, 1024, 768) << QPoint(500, 764) << false;
        QTest::newRow("panel grew, pointer where the strip was")
            << QRect(0, 0, 1024, 700) << QPoint(500, 736) << false;
        QTest::newRow("panel grew, pointer on the new strip")
            << QRect(0, 0, 1024, 700) << QPoint(10, 698) << true;
    }
    void pointerRestingOnTheRedockedStrip() {
        QFETCH(QRect, workArea);
        QFETCH(QPoint, pointer);
        QFETCH(bool, opens);
        Bar b;
        b.start();
        b.closeByTicks();
        QVERIFY(!b.bar.isOpen());
        b.screen.setCursorPos(pointer);
        b.screen.setWorkArea(workArea);
        QCOMPARE(b.bar.isOpen(), opens);
        QCOMPARE(b.bounds().Bottom, workArea.bottom() + 1); // docked to the new work area
    }
};

int main(int argc, char** argv) {
    GuardedApplication app(argc, argv);
    RecordingFeedback feedback;
    Application application(feedback);
    TestEdgeBar t;
    return QTest::qExec(&t, argc, argv);
}
#include "test_edge_bar.moc"
