// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "platform/FolderWatch.h"
#include "platform/NoFolderWatch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace platform {

std::optional<FileFacts> shelfEntryFacts(const QByteArray& path) {
    const QFileInfo info(QFile::decodeName(path));
    if (!info.isFile() && !info.isDir())
        return std::nullopt;
    return FileFacts{info.isDir() ? 0 : info.size(), info.lastModified().toMSecsSinceEpoch(), info.isDir()};
}

bool listFolder(const QByteArray& folder,
                const std::function<void(const char* name, bool surelyFile)>& take) {
    const QDir dir(QFile::decodeName(folder));
    if (!dir.exists())
        return false;
    const QStringList names =
        dir.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QString& name : names)
        take(QFile::encodeName(name).constData(), false);
    return true;
}

std::unique_ptr<FolderWatch> FolderWatch::make() {
    return std::make_unique<NoFolderWatch>();
}

} // namespace platform
