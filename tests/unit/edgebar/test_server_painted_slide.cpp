// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// The window system's fill during a slide: updates are off only while the window system fills the
// plain background, and on again (one repaint) afterwards; in every other case nothing changes.

#include <QColor>
#include <QLinearGradient>
#include <QPalette>
#include <QWidget>
#include <QtTest>

#include "edgebar/ServerPaintedSlide.h"

namespace {

// What the fake window system was asked, and whether it can fill.
struct FakeSystem {
    bool canFill = true;
    QList<QColor> filledWith;
    int cleared = 0;
};
FakeSystem fake;

bool fakeSet(QWidget&, const QColor& colour) {
    fake.filledWith.append(colour);
    return fake.canFill;
}
void fakeClear(QWidget&) {
    ++fake.cleared;
}

} // namespace

class TestServerPaintedSlide : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { fake = FakeSystem{}; }

    void plainBackgroundIsFilledByTheSystem() {
        QWidget window;
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, QColor(0xd4, 0xd0, 0xc8));
        window.setPalette(palette);
        {
            const ServerPaintedSlide slide(window, &fakeSet, &fakeClear);
            QCOMPARE(fake.filledWith, QList<QColor>{QColor(0xd4, 0xd0, 0xc8)});
            QVERIFY(!window.updatesEnabled());
            QCOMPARE(fake.cleared, 0);
        }
        QVERIFY(window.updatesEnabled());
        QCOMPARE(fake.cleared, 1);
    }

    // Qt keeps painting the steps: the system cannot fill, the background is no plain colour, or the
    // window's updates were off already (they must stay off after the slide).
    void otherwiseNothingChanges_data() {
        QTest::addColumn<bool>("canFill");
        QTest::addColumn<bool>("gradient");
        QTest::addColumn<bool>("updatesOffBefore");
        QTest::addColumn<int>("asked");
        QTest::newRow("the system cannot fill") << false << false << false << 1;
        QTest::newRow("a gradient background") << true << true << false << 0;
        QTest::newRow("updates off already") << true << false << true << 0;
    }
    void otherwiseNothingChanges() {
        QFETCH(bool, canFill);
        QFETCH(bool, gradient);
        QFETCH(bool, updatesOffBefore);
        QFETCH(int, asked);
        fake.canFill = canFill;
        QWidget window;
        if (gradient) {
            QPalette palette = window.palette();
            palette.setBrush(QPalette::Window, QBrush(QLinearGradient(0, 0, 0, 10)));
            window.setPalette(palette);
        }
        window.setUpdatesEnabled(!updatesOffBefore);
        {
            const ServerPaintedSlide slide(window, &fakeSet, &fakeClear);
            QCOMPARE(window.updatesEnabled(), !updatesOffBefore);
        }
        QCOMPARE(window.updatesEnabled(), !updatesOffBefore);
        QCOMPARE(fake.filledWith.size(), asked);
        QCOMPARE(fake.cleared, 0);
    }

    // The window may go during the slide (the program ends from an event processed between steps).
    void windowGoneBeforeTheEnd() {
        auto* window = new QWidget;
        {
            const ServerPaintedSlide slide(*window, &fakeSet, &fakeClear);
            delete window;
        }
        QCOMPARE(fake.cleared, 0);
    }
};

QTEST_MAIN(TestServerPaintedSlide)
#include "test_server_painted_slide.moc"
