// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "platform/UserAccess.h"

#include <QDir>
#include <QFileInfo>

namespace platform {

// Without a system of its own: the user's home folder names the user, and Qt reads the permissions.
QString userKey() {
    return QDir(QDir::homePath()).dirName();
}

bool mayWriteInto(const QString& folder) {
    return QFileInfo(folder).isWritable();
}

FolderPrivacy folderPrivacy(const QString& folder) {
    const QFileInfo info(folder);
    if (info.isSymLink() || (info.exists() && !info.isDir()))
        return FolderPrivacy::NotAFolder;
    if (!info.exists())
        return FolderPrivacy::Missing;
    constexpr auto kOthers = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                             QFile::WriteOther | QFile::ExeOther;
    return info.permissions() & kOthers ? FolderPrivacy::OpenToOthers : FolderPrivacy::Private;
}

FolderPrivacy makePrivateFolder(const QString& folder) {
    if (!QFileInfo::exists(folder) && !QFileInfo(folder).isSymLink() &&
        !QDir().mkdir(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        return FolderPrivacy::NotMade;
    return folderPrivacy(folder);
}

} // namespace platform
