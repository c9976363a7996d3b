// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// Strings between Qt and the wide Windows calls, and the system's text for an error code.

#include <QString>

#include <string>

namespace platform::win32 {

// The UTF-16 units of text, as the wide calls take them (NUL-terminated by std::wstring).
std::wstring wide(const QString& text);
// A path for the wide calls: Windows separators.
std::wstring widePath(const QString& path);
QString fromWide(const wchar_t* text, qsizetype length = -1);

// What the system says about an error code (FormatMessageW), without the line break at its end;
// "error N" when it says nothing.
QString systemMessage(unsigned long code);

} // namespace platform::win32
