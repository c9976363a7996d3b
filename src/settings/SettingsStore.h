// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// Reads and writes the program's settings by section and key. Reads never fail (a missing value gives
// the default); a refused write throws IniWriteError.

#include <QString>

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual QString readString(const QString& section, const QString& key, const QString& def) = 0;
    virtual void writeString(const QString& section, const QString& key, const QString& value) = 0;
    virtual int readInteger(const QString& section, const QString& key, int def) = 0;
    virtual void writeInteger(const QString& section, const QString& key, int value) = 0;
    virtual bool readBool(const QString& section, const QString& key, bool def) = 0;
    virtual void writeBool(const QString& section, const QString& key, bool value) = 0;
};
