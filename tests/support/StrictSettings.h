// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// A settings store for tests that knows every key the code under test may use. A read or write of any
// other key fails the running test instead of quietly giving the default: a key renamed on one side
// (written as "viewstyle", read as "viewStyle") would otherwise read as "not stored" and pass unseen.
// Values live in memory, or in a real store given as the backing (to test against the file itself).

#include "settings/SettingsStore.h"

#include <QMap>
#include <QStringList>

class StrictSettings final : public SettingsStore {
public:
    // KEYS: "section/key", every key the code may read or write.
    explicit StrictSettings(QStringList keys, SettingsStore* backing = nullptr);

    // A value stored before the code runs (in memory; with a backing, write the file instead).
    void put(const QString& key, const QString& value);

    // The values in memory, "section/key" -> value.
    const QMap<QString, QString>& values() const { return m_values; }

    // Every call in order: "read section/key", "write section/key".
    QStringList log;
    // Writes to this key ("*": to any) throw IniWriteError(refusalMessage), as a refused file does.
    QString refusedKey;
    QString refusalMessage = QStringLiteral("Unable to write to /nowhere/lw.ini");
    // The unknown keys the code touched (each also failed the test where it happened).
    QStringList unknownKeys;

    std::optional<QString> readValue(const QString& section, const QString& key) override;
    void writeValue(const QString& section, const QString& key, const QString& value) override;

private:
    bool known(const QString& what, const QString& section, const QString& key);
    void noteWrite(const QString& section, const QString& key);

    QStringList m_keys;
    SettingsStore* m_backing;
    QMap<QString, QString> m_values;
};
