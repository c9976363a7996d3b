// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// The program's exceptions carry a user-facing message; the application's default error box shows it.

#include <QString>
#include <stdexcept>

class AppError : public std::runtime_error {
public:
    explicit AppError(const QString& message)
        : std::runtime_error(message.toStdString())
        , m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// A write to the settings file that the system refused.
class IniWriteError final : public AppError {
public:
    using AppError::AppError;
};
