// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// The entry itself as the system keeps it: a link's text and the mode bits, read without following a
// link; the entries only this system has, made for a test.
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

bool namesMayHoldControlCharacters() {
    return true;
}

bool specialEntriesExist() {
    return true;
}

bool makeSpecialEntry(const QString& kind, const QString& path, const QString& target) {
    if (kind == QLatin1String("link") || kind == QLatin1String("dangling"))
        return QFile::link(target, path);
    if (kind == QLatin1String("loop"))
        return QFile::link(path, path);
    if (kind == QLatin1String("fifo"))
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    if (kind == QLatin1String("device"))
        return QFile::link(QStringLiteral("/dev/zero"), path);
    return false;
}

bool makeHardLink(const QString& existing, const QString& link) {
    return ::link(QFile::encodeName(existing).constData(), QFile::encodeName(link).constData()) == 0;
}

bool runsUnderWine() {
    return false;
}
