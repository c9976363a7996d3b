// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// Readable QCOMPARE failures for the exclusive rectangle.

#include "framework/Types.h"

#include <QtTest>

inline char* toString(const Rect& r) {
    return QTest::toString(
        QStringLiteral("(%1,%2)-(%3,%4)").arg(r.Left).arg(r.Top).arg(r.Right).arg(r.Bottom));
}
