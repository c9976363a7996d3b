// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// The bar's background shading and title colour, worked out from the desktop's palette so that the
// title stays readable on light and dark themes alike.

#include <QColor>

class QPalette;

// The contrast ratio of two colours by their relative luminance (sRGB): 1 for equal colours, 21 for
// black on white.
double contrastRatio(const QColor& a, const QColor& b);

// Normal text needs at least this ratio against its background to be read comfortably.
constexpr double kReadableContrast = 4.5;

struct BarColours {
    QColor top;    // the shading's colour at the top edge
    QColor bottom; // at the bottom edge: the button face
    QColor text;   // the title's colour, readable on both ends
};

// From the button face up to its light shade, as far toward the light shade as the title stays
// readable; the title in the palette's button text colour, or black or white when that would not be
// readable on the button face.
BarColours barColours(const QPalette& palette);
