#include "app/BarLayout.h"

#include <QFontMetrics>

#include <algorithm>

namespace {
constexpr int kMinTitleHeight = 13;
constexpr int kMinProgressHeight = 6;
constexpr int kProgressFrame = 2; // one pixel of the bar's frame above and below the text
} // namespace

Qt::Orientation splitterOrientation(TAlign docked) {
    return isVerticalEdge(docked) ? Qt::Vertical : Qt::Horizontal;
}

int titleLineHeight(const QFontMetrics& metrics) {
    return std::max(kMinTitleHeight, metrics.height());
}

int progressBarHeight(const QFontMetrics& metrics) {
    return std::max(kMinProgressHeight, metrics.height() + kProgressFrame);
}
