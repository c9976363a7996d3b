// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// The dotted outline a drag shows over every window. Without a compositor nothing can be drawn straight
// onto the screen, so the outline is a frameless, input-transparent window above all others whose shape
// is a 1-pixel ring. Creating one takes the screen resource; destroying it gives it back.

#include "framework/Types.h"

#include <QWidget>

class RubberBand final : public QWidget {
    Q_OBJECT
public:
    RubberBand();

    // Shows the outline of `r` (screen coordinates, exclusive right/bottom).
    void draw(Rect r);
    // Takes the outline off the screen.
    void erase();

protected:
    void paintEvent(QPaintEvent* event) override;
};
