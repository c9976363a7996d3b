// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "app/BarLayout.h"

#include <QFontMetrics>

#include <algorithm>
#include <cmath>

namespace {
constexpr int kMinTitleHeight = 13;
constexpr int kMinProgressHeight = 6;
constexpr int kProgressFrame = 2; // one pixel of the bar's frame above and below the text
} // namespace

Qt::Orientation splitterOrientation(TAlign docked) {
    return isVerticalEdge(docked) ? Qt::Vertical : Qt::Horizontal;
}

int titleLineHeight(const QFontMetrics& metrics) {
    // A label lays its line out in fractional pixels and rounds up, while QFontMetrics::height()
    // rounds to the nearest pixel: 28.6 px of Noto Sans at 16 pt need 29 rows, not 28.
    return std::max(kMinTitleHeight, int(std::ceil(QFontMetricsF(metrics).height())));
}

int progressBarHeight(const QFontMetrics& metrics) {
    return std::max(kMinProgressHeight, metrics.height() + kProgressFrame);
}
