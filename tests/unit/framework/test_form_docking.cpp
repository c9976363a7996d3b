// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// Where a Form lies for each Align: docked to an edge of the work area once shown, and the Width/Height
// swap when its Align turns between a horizontal and a vertical edge. A 1024x768 screen, offscreen.

#include "framework/Form.h"
#include "framework/ScreenSource.h"
#include "support/FixedScreenSource.h"
#include "support/RectToString.h"

#include <QWidget>
#include <QtTest>

Q_DECLARE_METATYPE(TAlign)
Q_DECLARE_METATYPE(Rect)

namespace {

struct Window {
    FixedScreenSource screen;
    Form form;

    explicit Window(QRect workArea)
        : screen(QSize(1024, 768), workArea)
        , form(std::make_unique<QWidget>(), screen) {}
};

// Records the widget's geometry when Qt sends it the show event, just before the window is mapped.
struct GeometryAtShow final : QObject {
    QRect geometry;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show)
            geometry = static_cast<QWidget*>(watched)->geometry();
        return false;
    }
};

const QRect kBelowPanel(0, 0, 1024, 738);  // a panel along the bottom
const QRect kBesidePanel(40, 0, 984, 768); // a panel along the left

} // namespace

class TestFormDocking final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A shown form keeps its thickness across the edge and spans the work area along it.
    void docking_data() {
        QTest::addColumn<TAlign>("align");
        QTest::addColumn<QRect>("workArea");
        QTest::addColumn<Rect>("asked"); // left, top, width, height as given to setBounds
        QTest::addColumn<Rect>("expected");
        const Rect asked = Rect::fromBounds(300, 200, 400, 95);
        QTest::newRow("bottom") << alBottom << kBelowPanel << asked << Rect{0, 643, 1024, 738};
        QTest::newRow("top") << alTop << kBelowPanel << asked << Rect{0, 0, 1024, 95};
        QTest::newRow("left: the width is the thickness")
            << alLeft << kBelowPanel << asked << Rect{0, 0, 400, 738};
        QTest::newRow("right") << alRight << kBelowPanel << Rect::fromBounds(5, 5, 95, 10)
                               << Rect{929, 0, 1024, 738};
        QTest::newRow("bottom beside a left panel")
            << alBottom << kBesidePanel << asked << Rect{40, 673, 1024, 768};
        QTest::newRow("left beside a left panel") << alLeft << kBesidePanel << asked << Rect{40, 0, 440, 768};
        QTest::newRow("no align: where it was asked") << alNone << kBelowPanel << asked << asked;
        QTest::newRow("negative extent taken as zero")
            << alBottom << kBelowPanel << Rect::fromBounds(0, 0, 1024, -7) << Rect{0, 738, 1024, 738};
    }
    void docking() {
        QFETCH(TAlign, align);
        QFETCH(QRect, workArea);
        QFETCH(Rect, asked);
        QFETCH(Rect, expected);
        Window w(workArea);
        w.form.setAlign(align);
        w.form.show();
        w.form.setBounds(asked.Left, asked.Top, asked.width(), asked.height());
        QCOMPARE(w.form.boundsRect(), expected);
    }

    // The window is mapped where it docks, not first at its stored place and moved there afterwards.
    void mapsWhereItDocks() {
        Window w(kBelowPanel);
        w.form.setAlign(alBottom);
        w.form.setBounds(300, 200, 400, 95);
        GeometryAtShow atShow;
        w.form.window().installEventFilter(&atShow);
        w.form.show();
        QCOMPARE(atShow.geometry, QRect(0, 643, 1024, 95));
    }

    // setAlign between a horizontal and a vertical edge swaps Width and Height first (the thickness stays
    // the thickness); between edges of one direction, or from or to no edge, the extents stay.
    void setAlign_data() {
        QTest::addColumn<bool>("shown");
        QTest::addColumn<TAlign>("from");
        QTest::addColumn<TAlign>("to");
        QTest::addColumn<Rect>("before"); // the bounds under `from`
        QTest::addColumn<Rect>("expected");
        const Rect bottomBar{0, 643, 1024, 738};
        const Rect leftBar{0, 0, 95, 738};
        QTest::newRow("bottom to left") << true << alBottom << alLeft << bottomBar << leftBar;
        QTest::newRow("bottom to right")
            << true << alBottom << alRight << bottomBar << Rect{929, 0, 1024, 738};
        QTest::newRow("left to top") << true << alLeft << alTop << leftBar << Rect{0, 0, 1024, 95};
        QTest::newRow("left to bottom") << true << alLeft << alBottom << leftBar << bottomBar;
        QTest::newRow("bottom to top: no swap")
            << true << alBottom << alTop << bottomBar << Rect{0, 0, 1024, 95};
        QTest::newRow("left to right: no swap")
            << true << alLeft << alRight << leftBar << Rect{929, 0, 1024, 738};
        QTest::newRow("no edge to left: no swap")
            << true << alNone << alLeft << Rect::fromBounds(10, 20, 300, 40) << Rect{0, 0, 300, 738};
        QTest::newRow("left to no edge: stays") << true << alLeft << alNone << leftBar << leftBar;
        QTest::newRow("hidden: swapped, not docked")
            << false << alBottom << alLeft << Rect::fromBounds(10, 20, 300, 40)
            << Rect::fromBounds(10, 20, 40, 300);
        QTest::newRow("hidden, same direction: unchanged")
            << false << alBottom << alTop << Rect::fromBounds(10, 20, 300, 40)
            << Rect::fromBounds(10, 20, 300, 40);
    }
    void setAlign() {
        QFETCH(bool, shown);
        QFETCH(TAlign, from);
        QFETCH(TAlign, to);
        QFETCH(Rect, before);
        QFETCH(Rect, expected);
        Window w(kBelowPanel);
        w.form.setAlign(from);
        w.form.setBounds(before.Left, before.Top, before.width(), before.height());
        if (shown)
            w.form.show();
        QCOMPARE(w.form.boundsRect(), before);
        w.form.setAlign(to);
        QCOMPARE(w.form.align(), to);
        QCOMPARE(w.form.boundsRect(), expected);
    }
};

QTEST_MAIN(TestFormDocking)
#include "test_form_docking.moc"
