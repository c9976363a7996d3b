// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// The entry itself as the system keeps it: a link's text and the mode bits, read without following a link.
#include "support/TestFiles.h"

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

QByteArray linkText(const QString& path) {
    char buffer[4096];
    const ssize_t n = ::readlink(QFile::encodeName(path).constData(), buffer, sizeof buffer);
    return n < 0 ? QByteArray("<not a link>") : QByteArray(buffer, static_cast<qsizetype>(n));
}

unsigned modeOf(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 07777) : 0xFFFFFFFF;
}

bool folderPermissionsBind() {
    return ::geteuid() != 0;
}
