// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// Reads and writes the program's settings by section and key. Reads never fail (a missing value gives
// the default); a refused write throws IniWriteError.
//
// A store gives the stored text itself (readValue, writeValue); numbers and flags are converted here,
// once, by the settings file's rules, so that every store, a test's included, reads them alike.

#include <QString>

#include <optional>

class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    // The text stored for section/key, or nothing when none is (or the store cannot be read).
    virtual std::optional<QString> readValue(const QString& section, const QString& key) = 0;
    // Stores value as the text of section/key; throws IniWriteError when that is refused.
    virtual void writeValue(const QString& section, const QString& key, const QString& value) = 0;

    QString readString(const QString& section, const QString& key, const QString& def);
    void writeString(const QString& section, const QString& key, const QString& value);
    // A number is its decimal text; anything else reads as the default.
    int readInteger(const QString& section, const QString& key, int def);
    void writeInteger(const QString& section, const QString& key, int value);
    // A flag is stored as 1 or 0; any number other than 0 reads as true.
    bool readBool(const QString& section, const QString& key, bool def);
    void writeBool(const QString& section, const QString& key, bool value);
};
