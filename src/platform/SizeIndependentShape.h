// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// Drag sources cache the shape of every top-level window when a drag starts and refresh it only when
// the shape itself changes (ShapeNotify), not when the window is resized. A window without a shape of
// its own has the shape of its current size, so a bar that grows under a drag keeps, in such a cache,
// the shape it had before: the source then takes the grown part for the desktop below and leaves the
// bar. Giving the window an explicit shape far larger than any size it can take means the server never
// cuts off a part of the grown window; the window's own bounds still clip what is drawn and takes input.
// Compositing window managers and drag sources read that shape clipped to the window's size at the time
// of the last ShapeNotify, though, and keep using that clipped region: a bar shaped at 95 rows and grown
// to 145 is drawn 95 rows high, and a drag source that saw the 3-row strip keeps seeing 3 rows. So the
// shape is set again after every change of the window's size that the server reports, and each of them
// hears a ShapeNotify for the size the window really has.

class QWidget;

// Sets that shape (bounding and input) on the native window of `window`, creating it if needed, and
// sets it again whenever the X server reports a new size of that window, for the window's lifetime.
// Calling it again for the same window sets the shape once more and adds no second watch. Does nothing
// without a window system that has shapes.
void setSizeIndependentShape(QWidget& window);
