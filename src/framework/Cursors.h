// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// The cursor identifiers mapped to the desktop's own shapes.

#include "framework/Types.h"

#include <Qt>

constexpr Qt::CursorShape toCursorShape(TCursor c) {
    switch (c) {
    case crSizeNS:
        return Qt::SizeVerCursor;
    case crSizeWE:
        return Qt::SizeHorCursor;
    case crDrag:
        return Qt::SizeAllCursor;
    case crHandPoint:
        return Qt::PointingHandCursor;
    default:
        return Qt::ArrowCursor;
    }
}
