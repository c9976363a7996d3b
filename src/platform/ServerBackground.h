// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// A native window's background as the window system keeps it: where the system fills what a resize
// uncovers with one colour by itself, a window that grows shows that colour at once, with nothing
// painted or sent by the program. Qt leaves it unset (the program paints every pixel).

class QColor;
class QWidget;

// `window` shows `colour` all over at once, and from now on the window system fills what becomes
// visible of it with that colour. Returns false, changing nothing, where it cannot: no native window
// yet, no window system with such a background, or a colour it cannot show exactly.
bool setServerBackground(QWidget& window, const QColor& colour);

// Takes the background back off: what becomes visible is left to the program's painting again.
void clearServerBackground(QWidget& window);
