// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// The layout rules that follow the docked edge.

#include "app/BarLayout.h"

#include <QtTest>

// Lets QVariant hold a TAlign, which the edge column and its QFETCH need.
Q_DECLARE_METATYPE(TAlign)

class TestBarLayout final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void splitterOrientationByEdge_data() {
        QTest::addColumn<TAlign>("edge");
        QTest::addColumn<Qt::Orientation>("orientation");
        QTest::newRow("bottom: side by side") << alBottom << Qt::Horizontal;
        QTest::newRow("top: side by side") << alTop << Qt::Horizontal;
        QTest::newRow("left: text box above") << alLeft << Qt::Vertical;
        QTest::newRow("right: text box above") << alRight << Qt::Vertical;
        QTest::newRow("not docked: side by side") << alNone << Qt::Horizontal;
    }
    void splitterOrientationByEdge() {
        QFETCH(TAlign, edge);
        QFETCH(Qt::Orientation, orientation);
        QCOMPARE(splitterOrientation(edge), orientation);
    }

    // One line of the font, and never below the classic 13 pixels for tiny fonts.
    void titleLineHeightFromFont_data() {
        QTest::addColumn<int>("pixels");
        QTest::newRow("tiny") << 6;
        // 9 points are 9 * 96 / 72 = 12 pixels, and the 12 points of the next row are 16.
        QTest::newRow("9 pt at 96 dpi") << 12;
        QTest::newRow("12 pt at 96 dpi") << 16;
        QTest::newRow("large") << 30;
    }
    void titleLineHeightFromFont() {
        QFETCH(int, pixels);
        QFont font;
        // The size is set in pixels, so the result doesn't hang on the screen's resolution.
        font.setPixelSize(pixels);
        const QFontMetrics metrics(font);
        const int height = titleLineHeight(metrics);
        // Together the three checks leave one value, the larger of 13 and the font's height: a
        // font 8 pixels high must give 13, one 19 pixels high must give 19.
        QVERIFY(height >= metrics.height());
        QVERIFY(height >= 13);
        QVERIFY(height <= std::max(13, metrics.height())); // no room wasted either
    }
};

QTEST_MAIN(TestBarLayout)
#include "test_bar_layout.moc"
