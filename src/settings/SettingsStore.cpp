// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "settings/SettingsStore.h"

#include "settings/IniText.h"

QString SettingsStore::readString(const QString& section, const QString& key, const QString& def) {
    return readValue(section, key).value_or(def);
}

void SettingsStore::writeString(const QString& section, const QString& key, const QString& value) {
    writeValue(section, key, value);
}

int SettingsStore::readInteger(const QString& section, const QString& key, int def) {
    return IniText::toInteger(readValue(section, key).value_or(QString())).value_or(def);
}

void SettingsStore::writeInteger(const QString& section, const QString& key, int value) {
    writeValue(section, key, QString::number(value));
}

bool SettingsStore::readBool(const QString& section, const QString& key, bool def) {
    return readInteger(section, key, def ? 1 : 0) != 0;
}

void SettingsStore::writeBool(const QString& section, const QString& key, bool value) {
    writeValue(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}
