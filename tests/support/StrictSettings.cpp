// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "support/StrictSettings.h"

#include "framework/Errors.h"
#include "settings/IniText.h"

#include <QTest>

#include <utility>

namespace {
QString joined(const QString& section, const QString& key) {
    return section + QLatin1Char('/') + key;
}
} // namespace

StrictSettings::StrictSettings(QStringList keys, SettingsStore* backing)
    : m_keys(std::move(keys))
    , m_backing(backing) {}

void StrictSettings::put(const QString& key, const QString& value) {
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
    known(QStringLiteral("write"), section, key);
    if (refusedKey == QStringLiteral("*") || refusedKey == key)
        throw IniWriteError(refusalMessage);
}

QString StrictSettings::readString(const QString& section, const QString& key, const QString& def) {
    if (!known(QStringLiteral("read"), section, key))
        return def;
    if (m_backing)
        return m_backing->readString(section, key, def);
    return m_values.value(joined(section, key), def);
}

void StrictSettings::writeString(const QString& section, const QString& key, const QString& value) {
    noteWrite(section, key);
    if (m_backing)
        m_backing->writeString(section, key, value);
    else
        m_values.insert(joined(section, key), value);
}

// Numbers and flags are stored as text, read back by the settings file's own rules.
int StrictSettings::readInteger(const QString& section, const QString& key, int def) {
    if (!known(QStringLiteral("read"), section, key))
        return def;
    if (m_backing)
        return m_backing->readInteger(section, key, def);
    return IniText::toInteger(m_values.value(joined(section, key))).value_or(def);
}

void StrictSettings::writeInteger(const QString& section, const QString& key, int value) {
    noteWrite(section, key);
    if (m_backing)
        m_backing->writeInteger(section, key, value);
    else
        m_values.insert(joined(section, key), QString::number(value));
}

bool StrictSettings::readBool(const QString& section, const QString& key, bool def) {
    if (!known(QStringLiteral("read"), section, key))
        return def;
    if (m_backing)
        return m_backing->readBool(section, key, def);
    return IniText::toInteger(m_values.value(joined(section, key))).value_or(def ? 1 : 0) != 0;
}

void StrictSettings::writeBool(const QString& section, const QString& key, bool value) {
    noteWrite(section, key);
    if (m_backing)
        m_backing->writeBool(section, key, value);
    else
        m_values.insert(joined(section, key), value ? QStringLiteral("1") : QStringLiteral("0"));
}
