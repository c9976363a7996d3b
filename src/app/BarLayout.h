// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// The rules of the bar's inner layout that follow the docked edge and the desktop's font.

#include "framework/Types.h"

#include <Qt>

class QFontMetrics;

// Docked along a side edge the bar is narrow, so the text box sits above the file view; along the top
// or bottom edge it sits beside it.
Qt::Orientation splitterOrientation(TAlign docked);

// The title line's height: one line of its font, never less than the classic 13 pixels.
int titleLineHeight(const QFontMetrics& metrics);

// The copy progress bar's height: its percentage text in the given font fits.
int progressBarHeight(const QFontMetrics& metrics);
