// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "platform/SizeIndependentShape.h"

void setSizeIndependentShape(QWidget&) {}
