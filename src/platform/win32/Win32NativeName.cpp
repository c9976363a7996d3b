// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// Windows names are UTF-16 and may hold any unit, an unpaired surrogate included. Their byte form is
// UTF-8 extended to encode such a surrogate as the three bytes any other unit of its range would take,
// so that every name goes to bytes and back exactly, and a plain ASCII name stays as it is.
#include "platform/NativeName.h"

#include "platform/Utf8Coding.h"

#include <QUrl>

namespace platform {

namespace {

// Bytes that nativeName never makes: each that starts no character is one U+FFFD.
char16_t replacementUnit(uchar) {
    return QChar::ReplacementCharacter;
}

// A lone surrogate goes as the three bytes any other unit of its range would take.
void appendOwnBytes(QByteArray& out, char16_t unit) {
    utf8::appendCode(out, unit);
}

} // namespace

const utf8::NameForm utf8::kNativeNameForm{utf8::SurrogateBytes::Character, replacementUnit, appendOwnBytes};

QByteArray fileUri(const QString& path) {
    return QUrl::fromLocalFile(path).toEncoded();
}

QString pathOfFileUri(const QUrl& url) {
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

} // namespace platform
