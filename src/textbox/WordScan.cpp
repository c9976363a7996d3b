// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "textbox/WordScan.h"

#include <algorithm>

namespace {

// Sorts UTF-16 units into three kinds and finds word boundaries by comparing neighbours, with no
// state kept between calls.
enum class Kind { Word, Blank, Other };

Kind kindOf(QChar c) {
    // Both halves of a surrogate pair count as word characters, so no boundary splits a pair.
    if (c.isLetterOrNumber() || c.isMark() || c == QLatin1Char('_') || c.isSurrogate())
        return Kind::Word;
    return c.isSpace() ? Kind::Blank : Kind::Other;
}

} // namespace

namespace WordScan {

qsizetype nextWordStart(QStringView line, qsizetype column) {
    const qsizetype n = line.size();
    if (column >= n)
        return n;
    const Kind kind = kindOf(line[column]);
    // In "ab, cd", column 0 gives 2 (the comma) and column 2 gives 4.
    if (kind == Kind::Word)
        while (column < n && kindOf(line[column]) == Kind::Word)
            ++column;
    else if (kind == Kind::Other)
        ++column;
    while (column < n && kindOf(line[column]) == Kind::Blank)
        ++column;
    return column;
}

qsizetype previousWordStart(QStringView line, qsizetype column) {
    column = std::min(column, line.size());
    // Blanks go first: in "ab, cd", column 4 passes the space and gives 2.
    while (column > 0 && kindOf(line[column - 1]) == Kind::Blank)
        --column;
    if (column > 0 && kindOf(line[column - 1]) == Kind::Other)
        return column - 1;
    while (column > 0 && kindOf(line[column - 1]) == Kind::Word)
        --column;
    return column;
}

Span wordAt(QStringView line, qsizetype column) {
    const qsizetype n = line.size();
    // Must precede the clamp, whose upper bound would be -1.
    if (n == 0)
        return {};
    // A column at the line's end takes the last character.
    column = std::clamp<qsizetype>(column, 0, n - 1);
    const Kind kind = kindOf(line[column]);
    if (kind == Kind::Other)
        return {column, column + 1};
    Span span{column, column};
    while (span.start > 0 && kindOf(line[span.start - 1]) == kind)
        --span.start;
    // The first pass takes the character at `column` itself.
    while (span.end < n && kindOf(line[span.end]) == kind)
        ++span.end;
    return span;
}

} // namespace WordScan
