// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// The bar's colours from a palette: the title is readable on both ends of the shading for light, dark
// and careless palettes, and the classic light look is kept.

#include "look/BarColours.h"

#include <QPalette>
#include <QtTest>

namespace {

// Builds palettes from a face colour, a text colour and a light shade, and checks what barColours
// makes of them. The helper sets the text and the light shade after construction, because QPalette
// derives its own from the face. The contrast table pins contrastRatio to known values, since the
// readability checks measure with that same function. Those checks hold the bottom of the shading
// to the face colour, so an unreadable palette has to be mended through the text or the top.
QPalette palette(QColor button, QColor buttonText, QColor light) {
    QPalette p(button);
    p.setColor(QPalette::ButtonText, buttonText);
    p.setColor(QPalette::Light, light);
    return p;
}

} // namespace

class TestBarColours final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void contrast_data() {
        QTest::addColumn<QColor>("a");
        QTest::addColumn<QColor>("b");
        QTest::addColumn<double>("ratio");
        QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
        QTest::newRow("white on black, same") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
        QTest::newRow("equal") << QColor(0x80, 0x40, 0x20) << QColor(0x80, 0x40, 0x20) << 1.0;
        // From relative luminance: this grey has about 0.181, and 1.05 / (0.181 + 0.05) gives
        // 4.54.
        QTest::newRow("mid grey on white") << QColor(0x76, 0x76, 0x76) << QColor(Qt::white) << 4.54;
        // Only the red weight counts: 1.05 / (0.2126 + 0.05) is 3.998, within the 0.01 allowed.
        // Equal weights for the three channels would give about 2.7.
        QTest::newRow("pure red on white") << QColor(Qt::red) << QColor(Qt::white) << 4.0;
    }
    void contrast() {
        QFETCH(QColor, a);
        QFETCH(QColor, b);
        QFETCH(double, ratio);
        QVERIFY2(qAbs(contrastRatio(a, b) - ratio) < 0.01, qPrintable(QString::number(contrastRatio(a, b))));
    }

    void readableOnBothEnds_data() {
        QTest::addColumn<QPalette>("pal");
        QTest::addColumn<QColor>("expectedTop"); // invalid: any readable top
        const QColor any;
        QTest::newRow("classic light: white to the face")
            << palette(QColor(0xef, 0xef, 0xef), Qt::black, Qt::white) << QColor(Qt::white);
        QTest::newRow("dark, light shade much lighter")
            << palette(QColor(0x35, 0x35, 0x35), QColor(0xe0, 0xe0, 0xe0), QColor(0xc0, 0xc0, 0xc0)) << any;
        // White text on a white shade is 1:1, so the light shade cannot serve as the top
        // unchanged.
        QTest::newRow("dark, light shade white")
            << palette(QColor(0x20, 0x20, 0x20), Qt::white, Qt::white) << any;
        // Text and face are about 1.1:1 and the bottom must stay the face, so the text has to give
        // way.
        QTest::newRow("dark, text as dark as the face")
            << palette(QColor(0x30, 0x30, 0x30), QColor(0x38, 0x38, 0x38), QColor(0x50, 0x50, 0x50)) << any;
        QTest::newRow("mid grey face, grey text")
            << palette(QColor(0x80, 0x80, 0x80), QColor(0x90, 0x90, 0x90), QColor(0xff, 0xff, 0xff)) << any;
        // Blue adds little luminance: black on this face is only about 1.5:1.
        QTest::newRow("saturated blue face, black text")
            << palette(QColor(0x00, 0x00, 0xa0), Qt::black, QColor(0x40, 0x40, 0xff)) << any;
    }
    void readableOnBothEnds() {
        QFETCH(QPalette, pal);
        QFETCH(QColor, expectedTop);
        const BarColours c = barColours(pal);
        QCOMPARE(c.bottom, pal.color(QPalette::Button));
        QVERIFY2(contrastRatio(c.text, c.top) >= kReadableContrast,
                 qPrintable(QStringLiteral("top %1, text %2").arg(c.top.name(), c.text.name())));
        QVERIFY2(contrastRatio(c.text, c.bottom) >= kReadableContrast,
                 qPrintable(QStringLiteral("bottom %1, text %2").arg(c.bottom.name(), c.text.name())));
        if (expectedTop.isValid())
            QCOMPARE(c.top, expectedTop);
    }

    // The palette's own text colour is kept whenever it is readable.
    void keepsAReadableTextColour() {
        const QPalette p =
            palette(QColor(0x35, 0x35, 0x35), QColor(0xff, 0xcc, 0x66), QColor(0x50, 0x50, 0x50));
        // This text is about 5.4:1 on the light shade and higher on the darker face, so both
        // colours must come through unaltered.
        QCOMPARE(barColours(p).text, QColor(0xff, 0xcc, 0x66));
        QCOMPARE(barColours(p).top, QColor(0x50, 0x50, 0x50));
    }
};

QTEST_APPLESS_MAIN(TestBarColours)
#include "test_bar_colours.moc"
