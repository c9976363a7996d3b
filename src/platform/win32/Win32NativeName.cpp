// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// Windows names are UTF-16 and may hold any unit, an unpaired surrogate included. Their byte form is
// UTF-8 extended to encode such a surrogate as the three bytes any other unit of its range would take,
// so that every name goes to bytes and back exactly, and a plain ASCII name stays as it is.
#include "platform/NativeName.h"

#include <QUrl>

#include <algorithm>

namespace platform {

namespace {

void appendUtf8(QByteArray& out, char32_t code) {
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | (code >> 6));
        out += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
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

// The code at at (a surrogate's own code included) and its length, or length 0 where no character
// starts.
std::pair<char32_t, qsizetype> decodeAt(const uchar* at, const uchar* end) {
    const uchar lead = at[0];
    if (lead < 0x80)
        return {lead, 1};
    // Each length: its lead bytes, the bits of the lead that belong to the code, the least code.
    struct Form {
        uchar first, last, bits;
        qsizetype length;
        char32_t least;
    };
    static constexpr Form kForms[] = {
        {0xC2, 0xDF, 0x1F, 2, 0x80}, {0xE0, 0xEF, 0x0F, 3, 0x800}, {0xF0, 0xF4, 0x07, 4, 0x10000}};
    const Form* form = std::find_if(std::begin(kForms), std::end(kForms),
                                    [lead](const Form& f) { return lead >= f.first && lead <= f.last; });
    if (form == std::end(kForms))
        return {0, 0};
    const qsizetype length = form->length;
    const char32_t least = form->least;
    char32_t code = lead & form->bits;
    if (end - at < length)
        return {0, 0};
    for (qsizetype i = 1; i < length; ++i) {
        if ((at[i] & 0xC0) != 0x80)
            return {0, 0};
        code = (code << 6) | (at[i] & 0x3F);
    }
    if (code < least || code > 0x10FFFF)
        return {0, 0};
    return {code, length};
}

} // namespace

QString nameFromNative(QByteArrayView native) {
    const auto* at = reinterpret_cast<const uchar*>(native.data());
    const auto* const end = at + native.size();
    if (std::all_of(at, end, [](uchar byte) { return byte < 0x80; }))
        return QString::fromLatin1(native);
    QString name;
    name.reserve(native.size());
    while (at < end) {
        const auto [code, length] = decodeAt(at, end);
        if (length == 0) {
            name.append(QChar::ReplacementCharacter); // never made by nativeName
            ++at;
            continue;
        }
        if (QChar::requiresSurrogates(code)) {
            name.append(QChar(QChar::highSurrogate(code)));
            name.append(QChar(QChar::lowSurrogate(code)));
        } else {
            name.append(QChar(char16_t(code)));
        }
        at += length;
    }
    return name;
}

QByteArray nativeName(const QString& name) {
    QByteArray native;
    native.reserve(name.size());
    const qsizetype size = name.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t unit = name.at(i).unicode();
        if (QChar::isHighSurrogate(unit) && i + 1 < size && name.at(i + 1).isLowSurrogate()) {
            appendUtf8(native, QChar::surrogateToUcs4(unit, name.at(i + 1).unicode()));
            ++i;
        } else {
            appendUtf8(native, unit); // a lone surrogate too, as its own three bytes
        }
    }
    return native;
}

QByteArray fileUri(const QString& path) {
    return QUrl::fromLocalFile(path).toEncoded();
}

QString pathOfFileUri(const QUrl& url) {
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

} // namespace platform
