// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "platform/SizeIndependentShape.h"

// OLE drag and drop asks for the window under the pointer at every move (WindowFromPoint), so a bar
// that grows under a drag is seen at its new size: no shape to keep.
void setSizeIndependentShape(QWidget&) {}
