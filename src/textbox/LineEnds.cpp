// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "textbox/LineEnds.h"

QString normalisedLineEnds(QString text) {
    const qsizetype firstCr = text.indexOf(QLatin1Char('\r'));
    if (firstCr < 0)
        return text;
    // What comes out is never longer than what goes in, so the characters move forward in the same
    // buffer: each is read and written once. QString::replace of "\r\n" moves the whole rest of the
    // text at each match, which made a CR LF text of 100 MB take 20 s.
    QChar* const data = text.data();
    const qsizetype size = text.size();
    qsizetype out = firstCr;
    for (qsizetype in = firstCr; in < size; ++in) {
        const QChar c = data[in];
        if (c == QLatin1Char('\r')) {
            data[out++] = QLatin1Char('\n');
            if (in + 1 < size && data[in + 1] == QLatin1Char('\n'))
                ++in;
        } else {
            data[out++] = c;
        }
    }
    text.truncate(out);
    return text;
}
