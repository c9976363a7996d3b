// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "platform/FolderWatch.h"
#include "platform/NoFolderWatch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace platform {

std::optional<FileFacts> regularFileFacts(const QByteArray& path) {
    const QFileInfo info(QFile::decodeName(path));
    if (!info.isFile())
        return std::nullopt;
    return FileFacts{info.size(), info.lastModified().toMSecsSinceEpoch()};
}

std::optional<std::pair<quint64, quint64>> folderIdentity(const QString& path) {
    // No inode here: a folder replaced by another is told apart only by its birth time.
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isDir())
        return std::nullopt;
    return std::make_pair(quint64(0), quint64(info.birthTime().toMSecsSinceEpoch()));
}

bool listFolder(const QByteArray& folder,
                const std::function<void(const char* name, bool surelyFile)>& take) {
    const QDir dir(QFile::decodeName(folder));
    if (!dir.exists())
        return false;
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names)
        take(QFile::encodeName(name).constData(), false);
    return true;
}

std::unique_ptr<FolderWatch> FolderWatch::make() {
    return std::make_unique<NoFolderWatch>();
}

} // namespace platform
