#pragma once
// Drag sources cache the shape of every top-level window when a drag starts and refresh it only when
// the shape itself changes (ShapeNotify), not when the window is resized. A window without a shape of
// its own has the shape of its current size, so a bar that grows under a drag keeps, in such a cache,
// the shape it had before: the source then takes the grown part for the desktop below and leaves the
// bar. Giving the window an explicit shape far larger than any size it can take makes the shape the
// same at every size; the window's own bounds still clip what is drawn and what takes input.

class QWidget;

// Sets that shape (bounding and input) on the native window of `window`, creating it if needed; window
// managers copy a client's shape to their frame. Does nothing without a window system that has shapes.
void setSizeIndependentShape(QWidget& window);
