// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "look/BarColours.h"

#include <QPalette>

#include <algorithm>
#include <array>

namespace {

// x^(1/5) for x in (0, 1], by Newton's method from above.
constexpr double fifthRoot(double x) {
    double y = 1.0;
    for (int step = 0; step < 64; ++step)
        y -= (y * y * y * y * y - x) / (5 * y * y * y * y);
    return y;
}

// The sRGB transfer function undone, for each 8-bit channel value: made by the compiler, so that the
// program needs no maths library for it.
constexpr std::array<double, 256> kLinear = [] {
    std::array<double, 256> table{};
    for (int value = 0; value < 256; ++value) {
        const double channel = value / 255.0;
        const double base = (channel + 0.055) / 1.055;
        const double root = fifthRoot(base);
        table[value] = channel <= 0.04045 ? channel / 12.92 : base * base * root * root; // base^2.4
    }
    return table;
}();

double luminance(const QColor& c) {
    const QColor rgb = c.toRgb();
    return 0.2126 * kLinear[rgb.red()] + 0.7152 * kLinear[rgb.green()] + 0.0722 * kLinear[rgb.blue()];
}

QColor mix(const QColor& from, const QColor& to, double t) {
    auto channel = [t](int a, int b) { return qRound(a + (b - a) * t); };
    return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()),
                  channel(from.blue(), to.blue()));
}

bool readable(const QColor& text, const QColor& background) {
    return contrastRatio(text, background) >= kReadableContrast;
}

} // namespace

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

BarColours barColours(const QPalette& palette) {
    BarColours colours;
    colours.bottom = palette.color(QPalette::Button).toRgb();
    colours.text = palette.color(QPalette::ButtonText).toRgb();
    if (!readable(colours.text, colours.bottom)) {
        // One of black and white always reaches the ratio on any colour.
        const QColor black(Qt::black);
        const QColor white(Qt::white);
        colours.text =
            contrastRatio(black, colours.bottom) >= contrastRatio(white, colours.bottom) ? black : white;
    }
    const QColor light = palette.color(QPalette::Light).toRgb();
    colours.top = colours.bottom;
    for (const double share : std::array{1.0, 0.75, 0.5, 0.25}) {
        const QColor candidate = mix(colours.bottom, light, share);
        if (readable(colours.text, candidate)) {
            colours.top = candidate;
            break;
        }
    }
    return colours;
}
