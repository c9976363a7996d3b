// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "platform/Utf8Coding.h"

#include <algorithm>
#include <utility>

namespace platform::utf8 {

namespace {

bool isContinuation(uchar byte) {
    return (byte & 0xC0) == 0x80;
}

// The code of the character at `at` and its length (1 to 4 bytes; no overlong form, nothing above
// U+10FFFF), or length 0 when the byte there starts none.
std::pair<char32_t, qsizetype> decodeAt(const uchar* at, const uchar* end, SurrogateBytes surrogates) {
    const uchar lead = at[0];
    if (lead < 0x80)
        return {lead, 1};
    // The allowed range of the second byte depends on the first; the others are any continuation.
    uchar low = 0x80;
    uchar high = 0xBF;
    qsizetype length = 0;
    // C0 and C1 are left out: they could only start overlong forms of codes below 0x80.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // After E0 a second byte below A0 would give a code under 0x800, which fits in two bytes.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        if (lead == 0xED && surrogates == SurrogateBytes::NotACharacter)
            high = 0x9F; // ED A0..BF would be a surrogate
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // F0 with less than 90 would stay below 0x10000, and F4 with more than 8F would pass
        // U+10FFFF.
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return {0, 0};
    }
    // The length is compared first, so a character cut off at the end is refused before at[1] is
    // read.
    if (end - at < length || at[1] < low || at[1] > high)
        return {0, 0};
    // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for 2, 3 or 4 bytes. E2 82 AC
    // gives 0x2, then 0x82, then 0x20AC.
    char32_t code = lead & (0x7F >> length);
    for (qsizetype i = 1; i < length; ++i) {
        if (!isContinuation(at[i]))
            return {0, 0};
        code = (code << 6) | (at[i] & 0x3F);
    }
    return {code, length};
}

bool hasSurrogate(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar unit) { return unit.isSurrogate(); });
}

} // namespace

QString decode(QByteArrayView bytes, const NameForm& form) {
    const auto* at = reinterpret_cast<const uchar*>(bytes.data());
    const auto* const end = at + bytes.size();
    // Pure ASCII, and empty input too, needs no decoding, as Latin-1 agrees with UTF-8 below 0x80.
    if (std::all_of(at, end, [](uchar byte) { return byte < 0x80; }))
        return QString::fromLatin1(bytes);
    QString text;
    // Enough for any input: no character takes more UTF-16 units than it has bytes, and a stray
    // byte takes one.
    text.reserve(bytes.size());
    // Decoded here, not by QString::fromUtf8, which drops a byte-order mark at the start.
    while (at < end) {
        const auto [code, length] = decodeAt(at, end, form.surrogates);
        if (length == 0) {
            // Only one byte is given up, and decoding starts afresh at the next: E2 82 41 becomes
            // two stray units and "A".
            text.append(QChar(form.stray(*at)));
            ++at;
            continue;
        }
        if (QChar::requiresSurrogates(code)) {
            text.append(QChar(QChar::highSurrogate(code)));
            text.append(QChar(QChar::lowSurrogate(code)));
        } else {
            text.append(QChar(char16_t(code)));
        }
        at += length;
    }
    return text;
}

QByteArray encode(const QString& text, const NameForm& form) {
    // toUtf8 would replace a lone surrogate, so it serves only text without surrogates; text with
    // proper pairs also takes the loop below.
    if (!hasSurrogate(text))
        return text.toUtf8();
    QByteArray bytes;
    bytes.reserve(text.size() * 3);
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t unit = text.at(i).unicode();
        // Pairs are tested first, so only an unpaired unit reaches form.lone. D83D DE00 becomes
        // 0x1F600, written as F0 9F 98 80.
        if (QChar::isHighSurrogate(unit) && i + 1 < size && text.at(i + 1).isLowSurrogate()) {
            appendCode(bytes, QChar::surrogateToUcs4(unit, text.at(i + 1).unicode()));
            ++i;
        } else if (QChar::isSurrogate(unit)) {
            form.lone(bytes, unit);
        } else {
            appendCode(bytes, unit);
        }
    }
    return bytes;
}

void appendCode(QByteArray& out, char32_t code) {
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | (code >> 6));
        out += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        // A surrogate's code passes through here unchecked: D800 becomes ED A0 80.
        out += char(0xE0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    } else {
        out += char(0xF0 | (code >> 18));
        out += char(0x80 | ((code >> 12) & 0x3F));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
}

} // namespace platform::utf8
