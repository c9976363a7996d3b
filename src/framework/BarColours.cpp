/*
 * Derives the bar's top, bottom and text colours from a palette, judging legibility by the
 * contrast ratio of relative luminances. The bottom is fixed first, then the text is settled
 * against it, and last the top moves towards the palette's light colour as far as that text
 * allows. The order matters, since the top is tested against the final text colour.
 */
#include "framework/BarColours.h"

#include <QPalette>

#include <array>
#include <cmath>

namespace {

double linear(double channel) {
    // Undoes the sRGB curve for a channel from 0 to 1, as luminance is a sum over linear light:
    // 0.5 becomes about 0.214.
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& c) {
    const QColor rgb = c.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

QColor mix(const QColor& from, const QColor& to, double t) {
    auto channel = [t](int a, int b) { return int(std::lround(a + (b - a) * t)); };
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
    // Symmetric in its arguments, and the 0.05 keeps the divisor above zero: black against white
    // gives 1.05 / 0.05 = 21.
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
    // If no share passes, the top stays equal to the bottom.
    colours.top = colours.bottom;
    // Largest share first, so the first readable candidate is the strongest one: channels 100 and
    // 200 at 0.75 give 175.
    for (const double share : std::array{1.0, 0.75, 0.5, 0.25}) {
        const QColor candidate = mix(colours.bottom, light, share);
        if (readable(colours.text, candidate)) {
            colours.top = candidate;
            break;
        }
    }
    return colours;
}
