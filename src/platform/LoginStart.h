// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// Starting the program when the user logs in: an entry in the XDG autostart folder (xdg/), the value
// of the user's Run key in the registry (win32/). One implementation per system, chosen at build time.

#include <QString>

#include <memory>

namespace platform {

class LoginStart {
public:
    virtual ~LoginStart() = default;

    // True while the system will start the program at login: its entry is there and not switched off
    // by the desktop's or the system's own settings.
    virtual bool isEnabled() const = 0;
    // Adds or removes the entry. Returns an empty string, or why it failed (for the user).
    virtual QString setEnabled(bool on) = 0;

    // The running user's entry that starts the program at `exePath`.
    static std::unique_ptr<LoginStart> forProgram(const QString& exePath);
};

} // namespace platform
