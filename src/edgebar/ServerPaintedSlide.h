// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// While a window slides with its children hidden (QuietChildren), all it shows is its plain background.
// Qt would repaint that background at each step, and each new size costs a new shared image buffer,
// whose making and dropping are round trips to the X server, two or three per step. For its lifetime
// the window system fills the background instead: the window's updates are off and the server paints
// what each step uncovers in the background colour. Afterwards updates are on and the window is
// repainted once, at its final size. Where the window system cannot do this, or the background is not
// one plain colour, nothing changes and Qt paints each step as before.

#include <QPointer>
#include <QWidget>

class QColor;

class ServerPaintedSlide {
public:
    using SetBackground = bool (*)(QWidget&, const QColor&);
    using ClearBackground = void (*)(QWidget&);

    explicit ServerPaintedSlide(QWidget& window);
    // With the window system's calls given (tests).
    ServerPaintedSlide(QWidget& window, SetBackground set, ClearBackground clear);
    ~ServerPaintedSlide();
    ServerPaintedSlide(const ServerPaintedSlide&) = delete;
    ServerPaintedSlide& operator=(const ServerPaintedSlide&) = delete;

private:
    QPointer<QWidget> m_window;
    ClearBackground m_clear;
    bool m_filling = false;
};
