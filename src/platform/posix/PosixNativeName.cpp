// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "platform/NativeName.h"

#include <QUrl>

#include <algorithm>

namespace platform {

namespace {

// Byte b (0x80..0xFF) that is no part of a character stands as U+DC00 + b.
constexpr char16_t kStrayBase = 0xDC00;

bool isStrayByte(char16_t unit) {
    return unit >= 0xDC80 && unit <= 0xDCFF;
}

bool isContinuation(uchar byte) {
    return (byte & 0xC0) == 0x80;
}

// The length of the well-formed UTF-8 character at at (1 to 4 bytes, as Unicode defines well-formed:
// no overlong form, no surrogate, nothing above U+10FFFF), or 0 when the byte there starts none.
qsizetype characterLength(const uchar* at, const uchar* end) {
    const uchar lead = at[0];
    if (lead < 0x80)
        return 1;
    // The allowed range of the second byte depends on the first; the others are any continuation.
    uchar low = 0x80;
    uchar high = 0xBF;
    qsizetype length = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF; // ED A0..BF would be a surrogate
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (end - at < length || at[1] < low || at[1] > high)
        return 0;
    for (qsizetype i = 2; i < length; ++i) {
        if (!isContinuation(at[i]))
            return 0;
    }
    return length;
}

bool hasSurrogate(const QString& text) {
    for (const QChar unit : text) {
        if (unit.isSurrogate())
            return true;
    }
    return false;
}

} // namespace

QString nameFromNative(QByteArrayView native) {
    const auto* at = reinterpret_cast<const uchar*>(native.data());
    const auto* const end = at + native.size();
    if (std::all_of(at, end, [](uchar byte) { return byte < 0x80; }))
        return QString::fromLatin1(native);
    QString name;
    name.reserve(native.size());
    // Decoded here, not by QString::fromUtf8, which drops a byte-order mark at the start.
    while (at < end) {
        const qsizetype length = characterLength(at, end);
        if (length == 0) {
            name.append(QChar(char16_t(kStrayBase + *at)));
            ++at;
            continue;
        }
        char32_t code = length == 1 ? at[0] : at[0] & (0x7F >> length);
        for (qsizetype i = 1; i < length; ++i)
            code = (code << 6) | (at[i] & 0x3F);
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
    if (!hasSurrogate(name))
        return name.toUtf8();
    QByteArray native;
    native.reserve(name.size() * 3);
    const qsizetype size = name.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t unit = name.at(i).unicode();
        if (QChar::isHighSurrogate(unit) && i + 1 < size && name.at(i + 1).isLowSurrogate()) {
            native += QStringView(name).sliced(i, 2).toUtf8();
            ++i;
        } else if (isStrayByte(unit)) {
            native += char(unit - kStrayBase);
        } else if (QChar::isSurrogate(unit)) {
            native += "\xEF\xBF\xBD"; // a surrogate of the string's own: U+FFFD
        } else {
            native += QStringView(name).sliced(i, 1).toUtf8();
        }
    }
    return native;
}

QByteArray fileUri(const QString& path) {
    // What a URI path may hold as it is (RFC 3986's pchar and '/'); everything else percent-encoded.
    static const QByteArray kKept = QByteArrayLiteral("/!$&'()*+,;=:@");
    return QByteArrayLiteral("file://") + nativeName(path).toPercentEncoding(kKept);
}

QString pathOfFileUri(const QUrl& url) {
    if (!url.isLocalFile())
        return {};
    const QString host = url.host();
    if (!host.isEmpty() && host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) != 0)
        return url.toLocalFile(); // a share on another machine: no local bytes to decode
    // QUrl keeps a percent-encoded byte that is no part of a UTF-8 character encoded; the fully encoded
    // path therefore holds every byte of the name.
    return nameFromNative(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()));
}

} // namespace platform
