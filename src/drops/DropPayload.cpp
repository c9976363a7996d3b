// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "drops/DropPayload.h"

#include <algorithm>

namespace {

const QString kTextPlain = QStringLiteral("text/plain");

} // namespace

// Appends without looking for an earlier entry, so each format should be set once: after a second
// call retrieveData still returns the first bytes, while size() counts both.
void DropPayload::setBytes(const QString& format, const QByteArray& data) {
    m_bytes.append({format, data});
}

void DropPayload::setPlainText(const QString& text) {
    m_text = text;
    // Kept apart from the string so that an empty text still counts as offered.
    m_hasText = true;
}

// Text counts two bytes per UTF-16 unit: 10 units of text and a 30-byte entry give 50.
qsizetype DropPayload::size() const {
    qsizetype bytes = m_text.size() * qsizetype(sizeof(QChar));
    for (const auto& entry : m_bytes)
        bytes += entry.second.size();
    return bytes;
}

bool DropPayload::hasFormat(const QString& format) const {
    if (format == kTextPlain)
        return m_hasText;
    return std::any_of(m_bytes.begin(), m_bytes.end(),
                       [&](const auto& entry) { return entry.first == format; });
}

// The byte formats come in the order they were set, with plain text last.
QStringList DropPayload::formats() const {
    QStringList list;
    for (const auto& entry : m_bytes)
        list.append(entry.first);
    if (m_hasText)
        list.append(kTextPlain);
    return list;
}

QVariant DropPayload::retrieveData(const QString& format, QMetaType type) const {
    if (format == kTextPlain)
        return m_hasText ? QVariant(m_text) : QVariant();
    for (const auto& entry : m_bytes) {
        if (entry.first == format)
            return entry.second;
    }
    return QMimeData::retrieveData(format, type);
}
