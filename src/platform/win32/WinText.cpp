// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "platform/win32/WinText.h"

#include <QDir>

#include <windows.h>

namespace platform::win32 {

// Converts text by reinterpreting its UTF-16 units, which works because wchar_t has 16 bits on
// Windows; results are copies that outlive their source.
std::wstring wide(const QString& text) {
    return {reinterpret_cast<const wchar_t*>(text.utf16()), static_cast<size_t>(text.size())};
}

std::wstring widePath(const QString& path) {
    return wide(QDir::toNativeSeparators(path));
}

QString fromWide(const wchar_t* text, qsizetype length) {
    // The default of -1 means NUL-terminated text, which must then not be null.
    if (length < 0)
        length = static_cast<qsizetype>(wcslen(text));
    return QString(reinterpret_cast<const QChar*>(text), length);
}

QString systemMessage(unsigned long code) {
    wchar_t* buffer = nullptr;
    // With ALLOCATE_BUFFER the system stores a new buffer's address through this argument, hence
    // the cast; on failure buffer stays null, which LocalFree accepts.
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                            FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    QString text = length > 0 ? fromWide(buffer, length).trimmed() : QString();
    LocalFree(buffer);
    return text.isEmpty() ? QStringLiteral("error %1").arg(code) : text;
}

} // namespace platform::win32
