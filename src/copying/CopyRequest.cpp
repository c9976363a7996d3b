// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "copying/CopyRequest.h"

bool isStoreFileName(const QString& name) {
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QChar::Null);
}

QString numberedName(const QString& name, int n) {
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const qsizetype end = dot > 0 ? dot : name.size();
    // One pass over the pattern: a name that holds "%2" stays as it is.
    return QStringLiteral("%1 (%2)%3").arg(name.left(end), QString::number(n), name.mid(end));
}
