// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// The panel's raised bevels, pixel by pixel: light along the top and left, dark along the bottom and
// right, the dark over the light in the two corners where they meet; the inner bevel one pixel in.
#include "framework/Panel.h"

#include <QImage>
#include <QPalette>
#include <QtTest>

#include <algorithm>

namespace {

// One letter per palette role that a bevel uses; '.' is the panel's background.
QColor colourOf(char letter, const QPalette& palette) {
    switch (letter) {
    case 'L':
        return palette.color(QPalette::Light);
    case 'S':
        return palette.color(QPalette::Shadow);
    case 'M':
        return palette.color(QPalette::Midlight);
    case 'D':
        return palette.color(QPalette::Dark);
    default:
        return palette.color(QPalette::Window);
    }
}

} // namespace

class TestPanelBevels : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void drawsTheBevels_data() {
        QTest::addColumn<Panel::Bevels>("bevels");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("none") << Panel::Bevels::None
                              << QStringList{"......", "......", "......", "......", "......"};
        QTest::newRow("outer") << Panel::Bevels::Outer
                               << QStringList{"LLLLLS", "L....S", "L....S", "L....S", "SSSSSS"};
        QTest::newRow("outer and inner")
            << Panel::Bevels::OuterAndInner << QStringList{"LLLLLS", "LMMMDS", "LM..DS", "LDDDDS", "SSSSSS"};
    }
    void drawsTheBevels() {
        QFETCH(Panel::Bevels, bevels);
        QFETCH(QStringList, rows);
        QPalette palette;
        palette.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
        palette.setColor(QPalette::Light, QColor(0xff, 0xff, 0xff));
        palette.setColor(QPalette::Shadow, QColor(0x00, 0x00, 0x00));
        palette.setColor(QPalette::Midlight, QColor(0xe0, 0xe0, 0xe0));
        palette.setColor(QPalette::Dark, QColor(0x40, 0x40, 0x40));
        Panel panel(bevels);
        panel.setPalette(palette);
        panel.setAutoFillBackground(true);
        panel.resize(6, 5);

        QImage image(panel.size(), QImage::Format_RGB32);
        panel.render(&image);

        const QString letters = QStringLiteral("LSMD.");
        QStringList seen;
        for (int y = 0; y < image.height(); ++y) {
            QString row;
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                auto match = std::find_if(letters.begin(), letters.end(), [&](QChar letter) {
                    return colourOf(letter.toLatin1(), palette) == pixel;
                });
                row += match == letters.end() ? QLatin1Char('?') : *match;
            }
            seen << row;
        }
        QCOMPARE(seen, rows);
    }
};

QTEST_MAIN(TestPanelBevels)
#include "test_panel_bevels.moc"
