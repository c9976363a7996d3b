#include "store/StoreFolder.h"

#include "framework/UserFeedback.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <sys/stat.h>

QString tempDirFor(const QString& exePath) {
    const qsizetype sep = exePath.lastIndexOf(QLatin1Char('/'));
    return exePath.left(sep + 1) + QStringLiteral("lwTemp");
}

bool SystemFolderOps::directoryExists(const QString& path) const {
    return QFileInfo(path).isDir();
}

int SystemFolderOps::createDirectory(const QString& path) {
    // mkdir(2) rather than QDir::mkdir: the user is shown the system's own error code.
    if (::mkdir(QFile::encodeName(path).constData(), 0777) == 0)
        return 0;
    return errno;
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
    feedback.messageBox(caption, QStringLiteral("Error: Directory creation failed with error %1").arg(error),
                        MessageIcon::None);
    return desktopFolder();
}
