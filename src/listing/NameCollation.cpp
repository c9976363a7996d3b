// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "listing/NameCollation.h"

#include <QLocale>
#include <QStringList>

#include <array>
#include <utility>

namespace {

QCollator collatorFor(bool numericMode) {
    QLocale locale;
    if (locale.language() == QLocale::C)
        locale = QLocale(QLocale::English, QLocale::UnitedStates);
    QCollator collator(locale);
    collator.setNumericMode(numericMode);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

// Pairs in natural order that a collator without working numeric mode gets wrong, by comparison or by key
// (one such collator keys 9 before 10 but 100 before 2).
bool ordersNumbers(const QCollator& collator) {
    static const std::array<std::pair<const char*, const char*>, 3> pairs{
        {{"file 9", "file 10"}, {"file 2", "file 100"}, {"file 99", "file 100"}}};
    for (const auto& [lower, higher] : pairs) {
        const QString a = QString::fromLatin1(lower);
        const QString b = QString::fromLatin1(higher);
        if (collator.compare(a, b) >= 0 || collator.sortKey(a).compare(collator.sortKey(b)) >= 0)
            return false;
    }
    return true;
}

bool isDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

NameCollation::NameCollation(Numbers numbers)
    : m_collator(collatorFor(true)) {
    m_rewrite = numbers == Numbers::RewrittenAlways || !ordersNumbers(m_collator);
    if (m_rewrite)
        m_collator = collatorFor(false); // digits as plain characters, '0' to '9'
}

int NameCollation::compare(const QString& left, const QString& right) const {
    if (!m_rewrite)
        return m_collator.compare(left, right);
    return m_collator.compare(withNumbersRewritten(left), withNumbersRewritten(right));
}

QCollatorSortKey NameCollation::sortKey(const QString& name) const {
    return m_collator.sortKey(m_rewrite ? withNumbersRewritten(name) : name);
}

QString NameCollation::withNumbersRewritten(const QString& name) {
    QString out;
    out.reserve(name.size() + 8);
    for (qsizetype at = 0; at < name.size();) {
        if (!isDigit(name[at])) {
            out.append(name[at++]);
            continue;
        }
        qsizetype end = at;
        while (end < name.size() && isDigit(name[end]))
            ++end;
        qsizetype first = at;
        while (first + 1 < end && name[first] == QLatin1Char('0'))
            ++first; // "007" is 7; "0" stays "0"
        // The length's own digit count first, then the length: lengths of any size stay in order.
        const QString length = QString::number(end - first);
        out.append(QChar(u'0' + char16_t(length.size())));
        out.append(length);
        out.append(QStringView(name).mid(first, end - first));
        at = end;
    }
    return out;
}
