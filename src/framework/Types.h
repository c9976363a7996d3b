// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// The small vocabulary shared by the window layer and the bar logic: alignment, mouse buttons, shift
// state, cursor identifiers and the exclusive rectangle.

#include <QFlags>
#include <QRect>
#include <algorithm>
#include <cstdint>

enum TAlign : int {
    alNone = 0,
    alTop = 1,
    alBottom = 2,
    alLeft = 3,
    alRight = 4,
    alClient = 5,
    alCustom = 6
};

// True for the two edges along which a bar lies across the screen's width.
constexpr bool isVerticalEdge(TAlign a) {
    return a == alLeft || a == alRight;
}

enum TMouseButton : int { mbLeft, mbRight, mbMiddle };

enum TShiftFlag : int {
    ssShift = 0x01,
    ssAlt = 0x02,
    ssCtrl = 0x04,
    ssLeft = 0x08,
    ssRight = 0x10,
    ssMiddle = 0x20,
    ssDouble = 0x40,
};
Q_DECLARE_FLAGS(TShiftState, TShiftFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(TShiftState)

using TCursor = std::int16_t;
constexpr TCursor crDefault = 0;
constexpr TCursor crSizeNS = -7;
constexpr TCursor crSizeWE = -9;
constexpr TCursor crDrag = -12;
constexpr TCursor crHandPoint = -21;

// Left/Top/Right/Bottom with Right and Bottom one past the last pixel. QRect's right()/bottom() are
// inclusive, so every conversion goes through the two functions below and nowhere else.
struct Rect {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;

    constexpr std::int32_t width() const { return Right - Left; }
    constexpr std::int32_t height() const { return Bottom - Top; }
    friend constexpr bool operator==(const Rect&, const Rect&) = default;

    static constexpr Rect fromBounds(int left, int top, int width, int height) {
        return Rect{left, top, left + width, top + height};
    }
    static Rect fromQRect(const QRect& r) {
        return Rect{r.x(), r.y(), r.x() + r.width(), r.y() + r.height()};
    }
    QRect toQRect() const { return QRect(Left, Top, width(), height()); }
    // The same area with Left <= Right and Top <= Bottom, at least one pixel each way.
    QRect normalizedQRect() const {
        const int l = std::min(Left, Right), t = std::min(Top, Bottom);
        return QRect(l, t, std::max(1, std::max(Left, Right) - l), std::max(1, std::max(Top, Bottom) - t));
    }
};
