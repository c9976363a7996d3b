// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "platform/NativeName.h"

#include <QFile>
#include <QUrl>

// Systems whose names are strings already: the system's own conversion is exact.
namespace platform {

QString nameFromNative(QByteArrayView native) {
    return QFile::decodeName(native.toByteArray());
}

QByteArray nativeName(const QString& name) {
    return QFile::encodeName(name);
}

QByteArray fileUri(const QString& path) {
    return QUrl::fromLocalFile(path).toEncoded();
}

QString pathOfFileUri(const QUrl& url) {
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

} // namespace platform
