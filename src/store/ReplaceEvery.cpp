/*
 * Builds the result in one pass from the gaps between matches.
 */
#include "store/ReplaceEvery.h"

QString ReplaceEvery(const QString& text, const QString& pattern, const QString& replacement) {
    // An empty pattern would match at from forever without advancing it.
    if (pattern.isEmpty())
        return text;
    QString result;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = text.indexOf(pattern, from, Qt::CaseSensitive);
        if (at < 0)
            break;
        result += QStringView(text).sliced(from, at - from);
        result += replacement;
        // For "aa" in "aaa" from becomes 2, leaving the last "a".
        from = at + pattern.size();
    }
    result += QStringView(text).sliced(from);
    return result;
}
