// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// A name's bytes and its string, the same on every system but for the system's name form.
#include "platform/NativeName.h"

#include "platform/Utf8Coding.h"

namespace platform {

QString nameFromNative(QByteArrayView native) {
    return utf8::decode(native, utf8::kNativeNameForm);
}

QByteArray nativeName(const QString& name) {
    return utf8::encode(name, utf8::kNativeNameForm);
}

} // namespace platform
