// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// Start at login: a desktop entry in the user's XDG autostart folder that starts this program.

#include "platform/LoginStart.h"

#include <QString>

class XdgAutostart final : public platform::LoginStart {
public:
    // `entryFile` is the autostart entry ($XDG_CONFIG_HOME/autostart/ledgewin.desktop); `exePath` the
    // program it starts.
    XdgAutostart(QString entryFile, QString exePath);

    // The entry of the running user: $XDG_CONFIG_HOME (or ~/.config) + "/autostart/ledgewin.desktop".
    static QString entryFileFor(const QString& xdgConfigHome, const QString& home);

    // True while the entry exists and is not switched off (Hidden=true, as desktops write it).
    bool isEnabled() const override;
    // Writes or removes the entry. Returns an empty string, or why it failed.
    QString setEnabled(bool on) override;

    // The entry's text for a program.
    static QByteArray entryText(const QString& exePath);

    const QString& entryFile() const { return m_entryFile; }

private:
    QString m_entryFile;
    QString m_exePath;
};
