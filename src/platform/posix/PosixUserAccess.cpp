// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "platform/UserAccess.h"

#include <QFile>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

QString userKey() {
    return QString::number(::getuid());
}

bool mayWriteInto(const QString& folder) {
    return ::access(QFile::encodeName(folder).constData(), W_OK) == 0;
}

FolderPrivacy folderPrivacy(const QString& folder) {
    struct stat info {};
    if (::lstat(QFile::encodeName(folder).constData(), &info) != 0)
        return errno == ENOENT || errno == ENOTDIR ? FolderPrivacy::Missing : FolderPrivacy::Unknown;
    if (!S_ISDIR(info.st_mode))
        return FolderPrivacy::NotAFolder;
    // The effective user id is the one the system gives new files and sockets.
    if (info.st_uid != ::geteuid())
        return FolderPrivacy::OtherOwner;
    if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0 || (info.st_mode & S_IRWXU) != S_IRWXU)
        return FolderPrivacy::OpenToOthers;
    return FolderPrivacy::Private;
}

FolderPrivacy makePrivateFolder(const QString& folder) {
    // mkdir never follows a link: a link planted at that name makes it fail, and lstat then sees the
    // link. The umask can only take bits away from 0700.
    if (::mkdir(QFile::encodeName(folder).constData(), S_IRWXU) != 0 && errno != EEXIST)
        return errno == ENOENT ? FolderPrivacy::Missing : FolderPrivacy::NotMade;
    return folderPrivacy(folder);
}

} // namespace platform
