// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// The settings file's text format, as pure functions over the file's bytes, so that the store's rules
// can be tested without a disk:
//
// - Lines end in "\n" or "\r\n"; blanks (space, tab) around a line, a name and "=" are not part of it.
// - "[name]" opens a section; "key=value" sets a key in the section above it; blank lines, lines that
//   start with ";" or "#", lines without "=" and keys above the first section are kept but mean nothing.
// - Section and key names match regardless of letter case; the first section and the first key of a
//   name are the ones that count.
// - A value read is cut at MaxValueLength characters. A value that begins or ends with a blank, or
//   that begins and ends with a double quote, is written inside a pair of double quotes, which the
//   reader takes off again, so that every storable value reads back as it was written.
// - A write changes only bytes of the one line it replaces, or adds lines (and a line break to an
//   unterminated last line it appends after). New lines take the line break of the file's first line
//   ("\n" for a new file).
// - What one line cannot hold is not storable: a line break in any part, and a name with blanks at
//   either end, a section name with "]", a key name with "=" or beginning with "[", ";" or "#".
//
// Text is the local 8-bit encoding (UTF-8 here).

#include <QByteArray>
#include <QString>
#include <optional>

namespace IniText {

constexpr qsizetype MaxValueLength = 2047;

// The stored value of key in section, or nothing when the section or the key is missing.
std::optional<QString> value(const QByteArray& text, const QString& section, const QString& key);

// Whether section, key and value can be written so that the value reads back.
bool canStore(const QString& section, const QString& key, const QString& value);

// The text with key in section set to value: replaced where it stands, else appended at the end of its
// section, else appended with a new section at the end. Requires canStore().
QByteArray withValue(const QByteArray& text, const QString& section, const QString& key,
                     const QString& value);

// A whole number as the store reads it: decimal with an optional sign, or hexadecimal after "$" or after
// "0x"/"0X" (then three characters at least); up to 32 bits, hexadecimal wraps to negative. Nothing when
// the text is not such a number.
std::optional<int> toInteger(const QString& text);

} // namespace IniText
