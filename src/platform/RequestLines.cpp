// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "platform/RequestLines.h"

#include <algorithm>

namespace platform {

RequestLines::RequestLines(qsizetype longest)
    : m_longest(std::max<qsizetype>(longest, 1)) {}

qsizetype RequestLines::room() const {
    return m_longest + 1 - m_received;
}

bool RequestLines::passedBound() const {
    return m_received > m_longest;
}

QList<QByteArray> RequestLines::take(QByteArrayView bytes) {
    bytes = bytes.first(std::min(bytes.size(), room()));
    m_received += bytes.size();
    m_pending.append(bytes);
    if (!bytes.isEmpty() && passedBound())
        m_pending.chop(1); // the byte past the bound only tells that it was passed
    QList<QByteArray> lines;
    for (qsizetype end; (end = m_pending.indexOf('\n')) >= 0;) {
        lines.append(m_pending.left(end));
        m_pending.remove(0, end + 1);
    }
    return lines;
}

} // namespace platform
