// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "support/StrictSettings.h"

#include "framework/Errors.h"

#include <QTest>

#include <utility>

namespace {
// joined("main", "left") gives "main/left", the form that m_keys, m_values and the log share.
QString joined(const QString& section, const QString& key) {
    return section + QLatin1Char('/') + key;
}
} // namespace

StrictSettings::StrictSettings(QStringList keys, SettingsStore* backing)
    : m_keys(std::move(keys))
    , m_backing(backing) {}

void StrictSettings::put(const QString& key, const QString& value) {
    // qFail marks the test as failed but does not leave this function, so the value is stored all
    // the same.
    if (!m_keys.contains(key))
        QTest::qFail(qPrintable(QStringLiteral("the test stores %1, a key it does not list").arg(key)),
                     __FILE__, __LINE__);
    m_values.insert(key, value);
}

bool StrictSettings::known(const QString& what, const QString& section, const QString& key) {
    const QString name = joined(section, key);
    log << what + QLatin1Char(' ') + name;
    if (m_keys.contains(name))
        return true;
    unknownKeys << name;
    QTest::qFail(qPrintable(QStringLiteral("%1 of %2, a key this test does not know (known: %3)")
                                .arg(what, name, m_keys.join(QStringLiteral(", ")))),
                 __FILE__, __LINE__);
    return false;
}

void StrictSettings::noteWrite(const QString& section, const QString& key) {
    // The result is not used: an unknown key fails the test, yet the write still goes on.
    known(QStringLiteral("write"), section, key);
    // Compared with the bare key, without its section, so one refusedKey refuses that key in every
    // section.
    if (refusedKey == QStringLiteral("*") || refusedKey == key)
        throw IniWriteError(refusalMessage);
}

std::optional<QString> StrictSettings::readValue(const QString& section, const QString& key) {
    // An unknown key reads as not stored, and the backing is not asked.
    if (!known(QStringLiteral("read"), section, key))
        return std::nullopt;
    if (m_backing)
        return m_backing->readValue(section, key);
    const auto stored = m_values.constFind(joined(section, key));
    return stored == m_values.constEnd() ? std::nullopt : std::optional<QString>(*stored);
}

void StrictSettings::writeValue(const QString& section, const QString& key, const QString& value) {
    // Must come first: when it throws, neither the backing nor the map has been changed, and the
    // log already holds the attempt.
    noteWrite(section, key);
    if (m_backing)
        m_backing->writeValue(section, key, value);
    else
        m_values.insert(joined(section, key), value);
}
