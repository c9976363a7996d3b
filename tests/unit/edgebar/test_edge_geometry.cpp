#include "TestSupport.h"
#include "edgebar/EdgeGeometry.h"

#include <QtTest>

Q_DECLARE_METATYPE(TAlign)
Q_DECLARE_METATYPE(TEdgeDragMode)
Q_DECLARE_METATYPE(Rect)

class TestEdgeGeometry final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void hitEdge_data() {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        QTest::addColumn<TAlign>("expected");
        QTest::newRow("left and top tie: left first") << 5 << 5 << 100 << 50 << alLeft;
        QTest::newRow("top at exactly 10") << 50 << 10 << 100 << 50 << alTop;
        QTest::newRow("11 from every edge") << 50 << 11 << 100 << 50 << alNone;
        QTest::newRow("outside the left edge") << -3 << 20 << 100 << 50 << alLeft;
        QTest::newRow("bottom nearer than right") << 95 << 48 << 100 << 50 << alBottom;
        QTest::newRow("right ties bottom: right first") << 95 << 45 << 100 << 50 << alRight;
        QTest::newRow("thin bar, row 1") << 50 << 1 << 100 << 3 << alTop;
        QTest::newRow("thin bar, row 2") << 50 << 2 << 100 << 3 << alBottom;
        QTest::newRow("press 4 px inside an open bottom bar: its top") << 500 << 4 << 1024 << 95 << alTop;
        QTest::newRow("press 4 px from the left end of a bottom bar") << 4 << 50 << 1024 << 95 << alLeft;
        QTest::newRow("screen point near left edge") << 2 << 300 << 1024 << 768 << alLeft;
        QTest::newRow("far outside") << 5000 << 5000 << 100 << 50 << alNone;
    }
    void hitEdge() {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, w);
        QFETCH(int, h);
        QFETCH(TAlign, expected);
        QCOMPARE(efHitEdge(x, y, w, h), expected);
    }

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
        if (drag != edmNone)
            QCOMPARE(int(role.cursor), cursor);
    }

    void redockBand_data() {
        QTest::addColumn<TAlign>("edge");
        QTest::addColumn<Rect>("band");
        const Rect start{0, 643, 1024, 738};
        QTest::newRow("left") << alLeft << Rect{0, 0, 95, 768};
        QTest::newRow("right") << alRight << Rect{929, 0, 1024, 768};
        QTest::newRow("top") << alTop << Rect{0, 0, 1024, 95};
        QTest::newRow("bottom") << alBottom << Rect{0, 673, 1024, 768};
        QTest::newRow("none: the start rectangle") << alNone << start;
    }
    void redockBand() {
        QFETCH(TAlign, edge);
        QFETCH(Rect, band);
        QCOMPARE(::redockBand(edge, 95, QSize(1024, 768), Rect{0, 643, 1024, 738}), band);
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
        QTest::newRow("past the outer edge: held at the minimum")
            << edmTop << bottomBar << 0 << 500 << Rect{0, 718, 1024, 738};
        QTest::newRow("beyond the work area: held at its extent")
            << edmTop << bottomBar << 0 << -2000 << Rect{0, 0, 1024, 738};
    }
    void resizeBand() {
        QFETCH(TEdgeDragMode, mode);
        QFETCH(Rect, start);
        QFETCH(int, dx);
        QFETCH(int, dy);
        QFETCH(Rect, band);
        QCOMPARE(::resizeBand(mode, start, dx, dy, 20, 738), band);
    }
};

QTEST_APPLESS_MAIN(TestEdgeGeometry)
#include "test_edge_geometry.moc"
