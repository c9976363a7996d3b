// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// Words within one line, for the word moves and the double-click: a word is a run of letters, digits,
// marks and underscores; a run of blanks and any other single character stand on their own. Only the
// characters next to the position are looked at, so a line of megabytes costs nothing extra.

#include <QStringView>

namespace WordScan {

// The start of the next word after `column` (the line's end when there is none).
qsizetype nextWordStart(QStringView line, qsizetype column);
// The start of the word before `column` (0 when there is none).
qsizetype previousWordStart(QStringView line, qsizetype column);

struct Span {
    qsizetype start = 0;
    qsizetype end = 0;
    friend bool operator==(const Span&, const Span&) = default;
};
// The word, the run of blanks or the single character at `column`.
Span wordAt(QStringView line, qsizetype column);

} // namespace WordScan
