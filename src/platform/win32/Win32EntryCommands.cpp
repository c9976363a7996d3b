// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "platform/EntryCommands.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#include <cerrno>

namespace platform {

int renameWithoutReplacing(const QString& from, const QString& to) {
    const QFileInfo target(to);
    if (target.exists() || target.isSymLink())
        return EEXIST;
    return QFile::rename(from, to) ? 0 : EACCES;
}

bool moveToTrash(const QString& path, QString& reason) {
    QFile entry(path);
    if (entry.moveToTrash())
        return true;
    reason = entry.errorString();
    return false;
}

bool openWithDefaultApplication(const QString& path, const QString&) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool launchDesktopEntry(const QString&, const QString&) {
    return false;
}

DesktopEntryLook desktopEntryLook(const QString&) {
    return {};
}

bool markExecutable(const QString& path) {
    QFile file(path);
    return file.setPermissions(file.permissions() | QFile::ExeOwner | QFile::ExeUser);
}

QByteArray fileHead(const QString& path, qsizetype bytes) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(bytes) : QByteArray();
}

bool isExecutableFile(const QString& path) {
    const QFileInfo file(path);
    return file.isFile() && file.isExecutable();
}

bool startProgram(const QString& program, const QStringList& arguments, const QString& workingDir) {
    return QProcess::startDetached(program, arguments, workingDir);
}

} // namespace platform
