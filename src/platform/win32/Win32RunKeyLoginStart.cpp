// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// Windows: the value "Ledgewin" under HKCU\Software\Microsoft\Windows\CurrentVersion\Run holds the
// quoted path of the program. The system's own switch for it (Task Manager's Startup page) is a value
// of the same name under Explorer\StartupApproved\Run whose first byte is odd while it is switched off;
// turning the item on removes that switch, so the entry is on again.
#include "platform/LoginStart.h"

#include <QDir>

#include <windows.h>

#include <string>

namespace {

const wchar_t* const kRunKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
const wchar_t* const kApprovedKey =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\Run";
const wchar_t* const kValueName = L"Ledgewin";

QString systemText(LSTATUS status) {
    wchar_t* text = nullptr;
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                       FORMAT_MESSAGE_IGNORE_INSERTS,
                   nullptr, static_cast<DWORD>(status), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    QString message = text ? QString::fromWCharArray(text).trimmed() : QString::number(status);
    LocalFree(text);
    return message;
}

bool switchedOff() {
    BYTE data[12] = {};
    DWORD size = sizeof(data);
    const LSTATUS status =
        RegGetValueW(HKEY_CURRENT_USER, kApprovedKey, kValueName, RRF_RT_REG_BINARY, nullptr, data, &size);
    return status == ERROR_SUCCESS && size > 0 && (data[0] & 1) != 0;
}

class RunKeyLoginStart final : public platform::LoginStart {
public:
    explicit RunKeyLoginStart(const QString& exePath)
        : m_command(QLatin1Char('"') + QDir::toNativeSeparators(exePath) + QLatin1Char('"')) {}

    bool isEnabled() const override {
        const LSTATUS status =
            RegGetValueW(HKEY_CURRENT_USER, kRunKey, kValueName, RRF_RT_REG_SZ, nullptr, nullptr, nullptr);
        return status == ERROR_SUCCESS && !switchedOff();
    }

    QString setEnabled(bool on) override {
        if (!on) {
            const LSTATUS status = RegDeleteKeyValueW(HKEY_CURRENT_USER, kRunKey, kValueName);
            if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND)
                return QStringLiteral("Unable to remove the login entry: %1").arg(systemText(status));
            return {};
        }
        const std::wstring command = m_command.toStdWString();
        const auto bytes = static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t));
        const LSTATUS status =
            RegSetKeyValueW(HKEY_CURRENT_USER, kRunKey, kValueName, REG_SZ, command.c_str(), bytes);
        if (status != ERROR_SUCCESS)
            return QStringLiteral("Unable to write the login entry: %1").arg(systemText(status));
        RegDeleteKeyValueW(HKEY_CURRENT_USER, kApprovedKey, kValueName); // absent is fine
        return {};
    }

private:
    QString m_command;
};

} // namespace

std::unique_ptr<platform::LoginStart> platform::LoginStart::forProgram(const QString& exePath) {
    return std::make_unique<RunKeyLoginStart>(exePath);
}
