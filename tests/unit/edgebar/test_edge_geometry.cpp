// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "edgebar/EdgeGeometry.h"
#include "support/RectToString.h"

#include <QtTest>

// Checks the bar's edge arithmetic by table: which edge a point is near, what a drag begun there
// does, where the bar lies after docking or resizing, and which monitor edges can be docked to.
// Each slot ending in _data fills rows, and Qt Test then runs the slot of the same name once per
// row, which fetches the columns by name and compares the result of one call. The rows share no
// state, so they can be added or reordered freely. The metatype declarations let the enums and
// Rect travel through the test columns.
Q_DECLARE_METATYPE(TAlign)
Q_DECLARE_METATYPE(TEdgeDragMode)
Q_DECLARE_METATYPE(Rect)

class TestEdgeGeometry final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The reach is 10 px inclusive, the nearest edge wins, and a tie goes to left before top and
    // to right before bottom. At (95, 48) in 100 x 50 the right edge is 5 px away and the bottom
    // 2, so the bottom is hit; at (95, 45) both are 5 away and the right is hit.
    void hitEdge_data() {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        QTest::addColumn<TAlign>("expected");
        QTest::newRow("left and top tie: left first") << 5 << 5 << 100 << 50 << alLeft;
        QTest::newRow("top at exactly 10") << 50 << 10 << 100 << 50 << alTop;
        // The nearest edge is the top, at 11 px: one pixel past the reach.
        QTest::newRow("11 from every edge") << 50 << 11 << 100 << 50 << alNone;
        // A point slightly outside still counts, here 3 px beyond the left edge.
        QTest::newRow("outside the left edge") << -3 << 20 << 100 << 50 << alLeft;
        QTest::newRow("bottom nearer than right") << 95 << 48 << 100 << 50 << alBottom;
        QTest::newRow("right ties bottom: right first") << 95 << 45 << 100 << 50 << alRight;
        // With a height of 3 px both long edges are within reach from any row, so only the nearer
        // one can decide; otherwise one of them could not be grabbed.
        QTest::newRow("thin bar, row 1") << 50 << 1 << 100 << 3 << alTop;
        QTest::newRow("thin bar, row 2") << 50 << 2 << 100 << 3 << alBottom;
        QTest::newRow("press 4 px inside an open bottom bar: its top") << 500 << 4 << 1024 << 95 << alTop;
        QTest::newRow("press 4 px from the left end of a bottom bar") << 4 << 50 << 1024 << 95 << alLeft;
        QTest::newRow("screen point near left edge") << 2 << 300 << 1024 << 768 << alLeft;
        // The distance has to count by its size, not its sign: 100 - 5000 is -4900, which a plain
        // "at most 10" would take for a hit on the right edge.
        QTest::newRow("far outside") << 5000 << 5000 << 100 << 50 << alNone;
    }
    void hitEdge() {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, w);
        QFETCH(int, h);
        QFETCH(TAlign, expected);
        QCOMPARE(edgeAt(x, y, w, h), expected);
    }

    // Builds the 4 x 5 combinations of docked edge and hit edge by rule. For a bar docked at the
    // bottom, a hit on the top resizes, hits on the left and right move the bar, and a hit on the
    // bottom or on nothing does neither.
    void roles_data() {
        QTest::addColumn<TAlign>("docked");
        QTest::addColumn<TAlign>("hit");
        QTest::addColumn<TEdgeDragMode>("drag");
        QTest::addColumn<int>("cursor");
        const TAlign edges[] = {alTop, alBottom, alLeft, alRight};
        for (TAlign docked : edges) {
            for (TAlign hit : {alNone, alTop, alBottom, alLeft, alRight}) {
                TEdgeDragMode drag = edmNone;
                int cursor = crDefault;
                const bool opposite =
                    (docked == alTop && hit == alBottom) || (docked == alBottom && hit == alTop) ||
                    (docked == alLeft && hit == alRight) || (docked == alRight && hit == alLeft);
                if (opposite) {
                    // The mode is named after the edge that is pulled, not the docked one. An
                    // opposite hit is one of four edges, so the last branch can only be the right.
                    drag = hit == alTop      ? edmTop
                           : hit == alBottom ? edmBottom
                           : hit == alLeft   ? edmLeft
                                             : edmRight;
                    cursor = isVerticalEdge(docked) ? crSizeWE : crSizeNS;
                } else if (hit != alNone && hit != docked) {
                    drag = edmMove;
                    cursor = crDrag;
                }
                QTest::addRow("docked %d, hit %d", int(docked), int(hit)) << docked << hit << drag << cursor;
            }
        }
    }
    void roles() {
        QFETCH(TAlign, docked);
        QFETCH(TAlign, hit);
        QFETCH(TEdgeDragMode, drag);
        QFETCH(int, cursor);
        const EdgeRole role = edgeRole(docked, hit);
        QCOMPARE(role.drag, drag);
        // Without a drag the cursor is left unchecked, so crDefault in those rows is just a
        // filler.
        if (drag != edmNone)
            QCOMPARE(int(role.cursor), cursor);
    }

    void redockBand_data() {
        QTest::addColumn<TAlign>("edge");
        QTest::addColumn<QRect>("monitor");
        QTest::addColumn<Rect>("band");
        // Where the bar lay before the drag; it comes back unchanged when no edge is chosen.
        const Rect start{0, 643, 1024, 738};
        const QRect single(0, 0, 1024, 768);
        const QRect second(1024, 0, 1280, 1024);
        QTest::newRow("left") << alLeft << single << Rect{0, 0, 95, 768};
        // Right and bottom are exclusive, unlike those of QRect: the band ends at 1024 and starts
        // at 1024 - 95 = 929.
        QTest::newRow("right") << alRight << single << Rect{929, 0, 1024, 768};
        QTest::newRow("top") << alTop << single << Rect{0, 0, 1024, 95};
        QTest::newRow("bottom") << alBottom << single << Rect{0, 673, 1024, 768};
        QTest::newRow("none: the start rectangle") << alNone << single << start;
        // Coordinates are those of the whole desktop: this monitor ends at 1024 + 1280 = 2304, and
        // the band starts at 2304 - 95 = 2209.
        QTest::newRow("second monitor, right") << alRight << second << Rect{2209, 0, 2304, 1024};
        QTest::newRow("second monitor, bottom") << alBottom << second << Rect{1024, 929, 2304, 1024};
    }
    void redockBand() {
        QFETCH(TAlign, edge);
        QFETCH(QRect, monitor);
        QFETCH(Rect, band);
        // The leading :: is needed because this slot has the same name and would hide the function
        // under test.
        QCOMPARE(::redockBand(edge, 95, monitor, Rect{0, 643, 1024, 738}), band);
    }

    // Which edges of which monitor the bar may dock to: a seam with another monitor is none.
    void dockEdges_data() {
        QTest::addColumn<QList<QRect>>("monitors");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("edges"); // the dock edges, as letters l r t b
        const QRect a(0, 0, 1024, 768);
        QTest::newRow("one monitor: all four") << QList<QRect>{a} << 0 << "lrtb";
        const QList<QRect> sideBySide{a, QRect(1024, 0, 1024, 768)};
        QTest::newRow("side by side, left one") << sideBySide << 0 << "ltb";
        QTest::newRow("side by side, right one") << sideBySide << 1 << "rtb";
        const QList<QRect> stacked{a, QRect(0, 768, 1024, 768)};
        QTest::newRow("stacked, upper") << stacked << 0 << "lrt";
        QTest::newRow("stacked, lower") << stacked << 1 << "lrb";
        // The right monitor's left side runs from 0 to 1024 and borders the other only down to
        // 768. The free 256 px below do not make it a dock edge.
        const QList<QRect> taller{a, QRect(1024, 0, 1280, 1024)};
        QTest::newRow("taller neighbour: the seam along part of its side is still a seam")
            << taller << 1 << "rtb";
        // The sides at x = 1024 meet in the single point y = 768 and share no length.
        const QList<QRect> corner{a, QRect(1024, 768, 1024, 768)};
        QTest::newRow("touching at a corner only: no seam") << corner << 0 << "lrtb";
        const QList<QRect> gap{a, QRect(1030, 0, 1024, 768)};
        QTest::newRow("a gap between: no seam") << gap << 0 << "lrtb";
        const QList<QRect> three{QRect(-1024, 0, 1024, 768), a, QRect(1024, 0, 1024, 768)};
        QTest::newRow("middle of three: top and bottom only") << three << 1 << "tb";
    }
    void dockEdges() {
        QFETCH(QList<QRect>, monitors);
        QFETCH(int, index);
        QFETCH(QString, edges);
        QString found;
        // The order of these pairs is the order of the letters in the result, so the expected
        // strings must keep to l, r, t, b.
        for (const auto& [edge, letter] : {std::pair{alLeft, 'l'}, std::pair{alRight, 'r'},
                                           std::pair{alTop, 't'}, std::pair{alBottom, 'b'}})
            if (isDockEdge(monitors, index, edge))
                found += QLatin1Char(letter);
        QCOMPARE(found, edges);
    }

    void redockTarget_data() {
        QTest::addColumn<QPoint>("p");
        QTest::addColumn<int>("monitor");
        QTest::addColumn<TAlign>("edge");
        QTest::newRow("left monitor, outer edge") << QPoint(2, 300) << 0 << alLeft;
        QTest::newRow("left monitor, bottom") << QPoint(500, 765) << 0 << alBottom;
        // 4 px from the left monitor's right side, well within reach, but that side is a seam.
        QTest::newRow("left side of the seam") << QPoint(1020, 300) << 0 << alNone;
        QTest::newRow("right side of the seam") << QPoint(1026, 300) << 1 << alNone;
        QTest::newRow("right monitor, outer edge") << QPoint(2045, 300) << 1 << alRight;
        QTest::newRow("right monitor, top") << QPoint(1500, 3) << 1 << alTop;
        QTest::newRow("middle of a monitor") << QPoint(1500, 300) << 1 << alNone;
        // The desktop ends at x = 2048. At 2100 the point is 52 px beyond it: the monitor is still
        // found, but no edge is in reach. At 2050, in the next row, it is 2 px beyond and the
        // right edge counts.
        QTest::newRow("outside every monitor: the nearest") << QPoint(2100, 300) << 1 << alNone;
        QTest::newRow("just outside: the nearest monitor's edge") << QPoint(2050, 300) << 1 << alRight;
    }
    void redockTarget() {
        QFETCH(QPoint, p);
        QFETCH(int, monitor);
        QFETCH(TAlign, edge);
        const QList<QRect> monitors{QRect(0, 0, 1024, 768), QRect(1024, 0, 1024, 768)};
        // The extra parentheses keep the macro from splitting its arguments at the comma inside
        // the braces.
        QCOMPARE(::redockTarget(p, monitors), (DockTarget{monitor, edge}));
    }

    void resizeBand_data() {
        QTest::addColumn<TEdgeDragMode>("mode");
        QTest::addColumn<Rect>("start");
        QTest::addColumn<int>("dx");
        QTest::addColumn<int>("dy");
        QTest::addColumn<Rect>("band");
        const Rect bottomBar{0, 643, 1024, 738};
        const Rect leftBar{0, 0, 95, 738};
        QTest::newRow("top edge up 50") << edmTop << bottomBar << 0 << -50 << Rect{0, 593, 1024, 738};
        QTest::newRow("top edge: dx ignored") << edmTop << bottomBar << 30 << 10 << Rect{0, 653, 1024, 738};
        QTest::newRow("right edge out 20") << edmRight << leftBar << 20 << 7 << Rect{0, 0, 115, 738};
        QTest::newRow("left edge in 20")
            << edmLeft << Rect{929, 0, 1024, 738} << 20 << 0 << Rect{949, 0, 1024, 738};
        QTest::newRow("bottom edge down 5")
            << edmBottom << Rect{0, 0, 1024, 95} << 0 << 5 << Rect{0, 0, 1024, 100};
        // 643 + 500 would put the top below the bar's bottom at 738; it stops at 738 - 20 = 718.
        QTest::newRow("past the outer edge: held at the minimum")
            << edmTop << bottomBar << 0 << 500 << Rect{0, 718, 1024, 738};
        // 643 - 2000 is far above the area; a thickness of at most 738 leaves the top at 0.
        QTest::newRow("beyond the work area: held at its extent")
            << edmTop << bottomBar << 0 << -2000 << Rect{0, 0, 1024, 738};
    }
    void resizeBand() {
        QFETCH(TEdgeDragMode, mode);
        QFETCH(Rect, start);
        QFETCH(int, dx);
        QFETCH(int, dy);
        QFETCH(Rect, band);
        // 20 is the least thickness and 738 the greatest. The edge opposite the pulled one stays
        // where it is in each row.
        QCOMPARE(::resizeBand(mode, start, dx, dy, 20, 738), band);
    }
};

QTEST_APPLESS_MAIN(TestEdgeGeometry)
#include "test_edge_geometry.moc"
