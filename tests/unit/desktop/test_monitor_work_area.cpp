// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// The work area of each monitor from the panels' struts, and how it joins what the toolkit reports.

#include "desktop/MonitorWorkArea.h"

#include <QtTest>

// The tables below keep their cells as QVariant, so Strut has to be known to Qt's meta-type
// system. The macro must stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Strut)

namespace {

// Two 1024x768 monitors side by side on a 2048x768 X screen.
const QRect kLeft(0, 0, 1024, 768);
// This rectangle covers x 1024 to 2047. Strut bands name their last pixel, so a panel along its
// whole bottom edge runs from 1024 to 2047, not to 2048.
const QRect kRight(1024, 0, 1024, 768);

// A strut that reserves THICKNESS along one edge, over START to END along that edge.
Strut strut(int Strut::*thickness, int Strut::*start, int Strut::*end, int size, int from, int to) {
    // Only the three members passed in are written; the other edges keep what a default Strut
    // holds. The pointers to members let one function serve all four edges.
    Strut s;
    s.*thickness = size;
    s.*start = from;
    s.*end = to;
    return s;
}
Strut bottom(int height, int startX, int endX) {
    return strut(&Strut::bottom, &Strut::bottomStartX, &Strut::bottomEndX, height, startX, endX);
}
Strut top(int height, int startX, int endX) {
    return strut(&Strut::top, &Strut::topStartX, &Strut::topEndX, height, startX, endX);
}
Strut left(int width, int startY, int endY) {
    return strut(&Strut::left, &Strut::leftStartY, &Strut::leftEndY, width, startY, endY);
}
Strut right(int width, int startY, int endY) {
    return strut(&Strut::right, &Strut::rightStartY, &Strut::rightEndY, width, startY, endY);
}

} // namespace

// Qt Test runs fromStruts once per row of fromStruts_data, and pairs combined with combined_data
// in the same way, matching them by name.
class TestMonitorWorkArea final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fromStruts_data() {
        QTest::addColumn<QSize>("root");
        QTest::addColumn<QRect>("monitor");
        QTest::addColumn<QList<Strut>>("struts");
        QTest::addColumn<QRect>("workArea");
        const QSize wide(2048, 768);
        // 30 pixels off a height of 768 leave 738. The band ends at x 1023, one short of the right
        // monitor.
        const QList<Strut> leftPanel{bottom(30, 0, 1023)};
        QTest::newRow("no panels: the whole monitor") << wide << kLeft << QList<Strut>{} << kLeft;
        QTest::newRow("bottom panel on the left monitor cuts it")
            << wide << kLeft << leftPanel << QRect(0, 0, 1024, 738);
        QTest::newRow("... and leaves the right monitor whole") << wide << kRight << leftPanel << kRight;
        QTest::newRow("bottom panel on the right monitor")
            << wide << kRight << QList<Strut>{bottom(30, 1024, 2047)} << QRect(1024, 0, 1024, 738);
        // The band 0 to 2047 only has to overlap the monitor's 1024 to 2047, not lie inside it.
        QTest::newRow("panel across both cuts each")
            << wide << kRight << QList<Strut>{bottom(30, 0, 2047)} << QRect(1024, 0, 1024, 738);
        // The top moves down to 24 and the height becomes 768 - 24 - 30 = 714.
        QTest::newRow("top and bottom panels together")
            << wide << kLeft << QList<Strut>{top(24, 0, 1023), bottom(30, 0, 1023)}
            << QRect(0, 24, 1024, 714);
        // Thicknesses count from the edge of the whole X screen, not of the monitor.
        QTest::newRow("left panel of the right monitor")
            << wide << kRight << QList<Strut>{left(1024 + 40, 0, 767)} << QRect(1064, 0, 984, 768);
        // Counted from the right edge of the screen: 2048 - 1074 = 974, which is the width left to
        // this monitor.
        QTest::newRow("right panel of the left monitor")
            << wide << kLeft << QList<Strut>{right(1024 + 50, 0, 767)} << QRect(0, 0, 974, 768);
        // The same strut covers x 974 to 2047, so cutting would leave the right monitor no width
        // at all. The expected result is the monitor uncut.
        QTest::newRow("... reaches over the right monitor, which it would wipe out: not cut")
            << wide << kRight << QList<Strut>{right(1024 + 50, 0, 767)} << kRight;
        // The thickness includes the upper monitor: 768 + 30 = 798 is the new top, and 1536 - 798
        // = 738 the height.
        QTest::newRow("stacked monitors: top panel of the lower one")
            << QSize(1024, 1536) << QRect(0, 768, 1024, 768) << QList<Strut>{top(768 + 30, 0, 1023)}
            << QRect(0, 798, 1024, 738);
        QTest::newRow("stacked monitors: top panel of the upper one spares the lower")
            << QSize(1024, 1536) << QRect(0, 768, 1024, 768) << QList<Strut>{top(30, 0, 1023)}
            << QRect(0, 768, 1024, 768);
        QTest::newRow("band with its end before its start: no band")
            << wide << kLeft << QList<Strut>{bottom(30, 900, 100)} << kLeft;
        // A bottom strut of 768 would leave no height, so it is dropped by itself; the top strut
        // still counts, 768 - 24 = 744.
        QTest::newRow("panel claiming the whole monitor is ignored, the others apply")
            << wide << kLeft << QList<Strut>{bottom(768, 0, 1023), top(24, 0, 1023)}
            << QRect(0, 24, 1024, 744);
    }
    void fromStruts() {
        QFETCH(QSize, root);
        QFETCH(QRect, monitor);
        QFETCH(QList<Strut>, struts);
        QFETCH(QRect, workArea);
        PanelStruts panels{root, {struts.begin(), struts.end()}};
        QCOMPARE(monitorWorkArea(monitor, panels), workArea);
    }

    // Both limits apply: Qt reports the whole monitor when there are several, the struts say nothing
    // about margins the window manager keeps.
    void combined_data() {
        QTest::addColumn<QRect>("toolkit");
        QTest::addColumn<QRect>("struts");
        QTest::addColumn<QRect>("combined");
        // What a 30 pixel bottom panel leaves of the left monitor.
        const QRect cut(0, 0, 1024, 738);
        QTest::newRow("toolkit gives the whole monitor") << kLeft << cut << cut;
        QTest::newRow("toolkit gives the work area, no struts known") << cut << kLeft << cut;
        // The result is the intersection: x from 10 to 1023 and y from 0 to 737, so 1014 by 738.
        QTest::newRow("each cuts a side") << QRect(10, 0, 1014, 768) << cut << QRect(10, 0, 1014, 738);
        // The cut area ends at x 1023 and the other starts at 2000. An empty intersection is never
        // handed out; the toolkit's rectangle is used.
        QTest::newRow("no overlap: the toolkit's") << cut << QRect(2000, 0, 10, 10) << cut;
        QTest::newRow("nothing from struts: the toolkit's") << cut << QRect() << cut;
    }
    void combined() {
        QFETCH(QRect, toolkit);
        QFETCH(QRect, struts);
        QFETCH(QRect, combined);
        QCOMPARE(combinedWorkArea(toolkit, struts), combined);
    }
};

// Rectangles and sizes need no application object, so this runs without one.
QTEST_APPLESS_MAIN(TestMonitorWorkArea)
#include "test_monitor_work_area.moc"
