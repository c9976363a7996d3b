// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// UTF-8 between a name's bytes and its string, for each system's name form (NativeName.h): the form
// chooses whether the three bytes of a surrogate's code are a character, what stands for a byte that
// starts none, and what a lone surrogate becomes on the way back.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace platform::utf8 {

enum class SurrogateBytes {
    NotACharacter, // Unicode's well-formed UTF-8: ED A0..BF xx starts no character
    Character,     // a lone UTF-16 unit's own three bytes decode to that unit
};

// One system's name form.
struct NameForm {
    SurrogateBytes surrogates;
    char16_t (*stray)(uchar byte);                // what stands for a byte that starts no character
    void (*lone)(QByteArray& out, char16_t unit); // appends what a lone surrogate unit becomes
};

// The form of the system built for, defined by its NativeName body.
extern const NameForm kNativeNameForm;

// The string of `bytes`: each character as its UTF-16 unit or pair, each byte that starts no character
// (cut off, overlong, above U+10FFFF, a stray continuation) as the form's stray unit. A byte-order mark
// at the start is kept as a character.
QString decode(QByteArrayView bytes, const NameForm& form);

// The UTF-8 bytes of `text`: each character and each pair of surrogates as its code's bytes, each lone
// surrogate unit as the form says.
QByteArray encode(const QString& text, const NameForm& form);

// Appends the 1 to 4 bytes of `code` (< 0x110000) in UTF-8's pattern, a surrogate's code as three.
void appendCode(QByteArray& out, char32_t code);

} // namespace platform::utf8
