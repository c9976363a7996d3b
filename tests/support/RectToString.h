#pragma once
// Small helpers shared by the unit tests.

#include "framework/Types.h"

#include <QtTest>

// Readable QCOMPARE failures for rectangles.
inline char* toString(const Rect& r) {
    return QTest::toString(
        QStringLiteral("(%1,%2)-(%3,%4)").arg(r.Left).arg(r.Top).arg(r.Right).arg(r.Bottom));
}
