// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "store/StoreFolder.h"

#include "framework/UserFeedback.h"
#include "platform/FileTransfer.h"
#include "platform/MakeDirectory.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString tempDirFor(const QString& exePath) {
    // On Windows the path may come with either separator, and the folder is shown with backslashes;
    // elsewhere both conversions change nothing (a backslash is part of a name there).
    const QString path = QDir::fromNativeSeparators(exePath);
    const qsizetype sep = path.lastIndexOf(QLatin1Char('/'));
    return QDir::toNativeSeparators(path.left(sep + 1) + QStringLiteral("lwTemp"));
}

bool SystemFolderOps::directoryExists(const QString& path) const {
    return QFileInfo(path).isDir();
}

int SystemFolderOps::createDirectory(const QString& path) {
    // Not QDir::mkdir: the user is shown the system's own error code.
    return platform::makeDirectory(path);
}

QString desktopFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

QString setUpStoreFolder(const QString& tempDir, StoreFolderOps& ops, UserFeedback& feedback,
                         const QString& caption) {
    if (ops.directoryExists(tempDir))
        return tempDir;
    const int error = ops.createDirectory(tempDir);
    if (error == 0)
        return tempDir;
    feedback.beep();
    feedback.messageBox(
        caption,
        QCoreApplication::translate("StoreFolder", "Error: Directory creation failed with error %1")
            .arg(error),
        MessageIcon::None);
    return desktopFolder();
}

int removeCopyLeftovers(const QString& folder) {
    fileio::Error error;
    const fileio::Handle store = fileio::openFolder(folder, error);
    if (!store.isOpen())
        return 0;
    int removed = 0;
    for (const std::string& name : fileio::listFolder(store, error)) {
        if (fileio::isTemporaryName(name) && !fileio::removeTreeAt(store, name))
            ++removed;
    }
    return removed;
}
