// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "platform/NativeName.h"

#include "platform/Utf8Coding.h"

#include <QUrl>

namespace platform {

namespace {

// Byte b (0x80..0xFF) that is no part of a character stands as U+DC00 + b.
constexpr char16_t kStrayBase = 0xDC00;

char16_t strayUnit(uchar byte) {
    return char16_t(kStrayBase + byte);
}

bool isStrayByte(char16_t unit) {
    return unit >= 0xDC80 && unit <= 0xDCFF;
}

// A lone surrogate is a stray byte's stand-in, or one of the string's own (U+FFFD).
void appendLone(QByteArray& out, char16_t unit) {
    if (isStrayByte(unit))
        out += char(unit - kStrayBase);
    else
        out += "\xEF\xBF\xBD";
}

} // namespace

const utf8::NameForm utf8::kNativeNameForm{utf8::SurrogateBytes::NotACharacter, strayUnit, appendLone};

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
