#pragma once

#include <QString>

// Replaces every occurrence of pattern in text by replacement, left to right and without overlap;
// replaced text is never searched again. Comparison is exact (case counts). An empty pattern changes
// nothing; an empty replacement deletes every occurrence.
QString ReplaceEvery(const QString& text, const QString& pattern, const QString& replacement);
