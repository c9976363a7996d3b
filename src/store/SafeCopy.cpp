#include "store/SafeCopy.h"

#include "store/DropHandler.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <filesystem>
#include <system_error>

namespace {

// Large enough that the per-block cost vanishes next to the disk, small enough for smooth progress.
constexpr qint64 kBlockSize = 4 * 1024 * 1024;

// A fixed, hidden template: the file view does not list dot files, and a long dropped name cannot
// push the temporary name over the file system's length limit.
const QString kTempTemplate = QStringLiteral("/.lwcopy-XXXXXX");

bool cancelled(const std::atomic_bool* cancel) {
    return cancel && cancel->load(std::memory_order_relaxed);
}

} // namespace

bool copyDeviceIntoFolder(QIODevice& source, qint64 total, QFileDevice::Permissions permissions,
                          const QString& folder, const QString& name, const CopyProgress& progress,
                          const std::atomic_bool* cancel) {
    if (!isStoreFileName(name) || !QFileInfo(folder).isDir())
        return false;

    QTemporaryFile temp(folder + kTempTemplate);
    temp.setAutoRemove(true);
    if (!temp.open())
        return false;

    QByteArray block(kBlockSize, Qt::Uninitialized);
    qint64 done = 0;
    for (;;) {
        if (cancelled(cancel))
            return false;
        const qint64 got = source.read(block.data(), block.size());
        if (got < 0)
            return false;
        if (got == 0)
            break;
        if (temp.write(block.constData(), got) != got)
            return false;
        done += got;
        if (progress)
            progress(done, total);
    }
    // Every error (a full disk among them) must show before the name is taken over, while the old
    // file is still in place: push Qt's own buffer out and check.
    if (!temp.flush() || !temp.setPermissions(permissions))
        return false;
    temp.close();
    if (temp.error() != QFileDevice::NoError || cancelled(cancel))
        return false;

    std::error_code ec;
    std::filesystem::rename(
        std::filesystem::path(QFile::encodeName(temp.fileName()).toStdString()),
        std::filesystem::path(QFile::encodeName(folder + QLatin1Char('/') + name).toStdString()), ec);
    if (ec)
        return false;
    temp.setAutoRemove(false);
    return true;
}

bool copyIntoFolder(const QString& source, const QString& folder, const QString& name,
                    const CopyProgress& progress, const std::atomic_bool* cancel) {
    const QFileInfo info(source);
    if (!info.isFile())
        return false;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return false;
    return copyDeviceIntoFolder(in, info.size(), info.permissions(), folder, name, progress, cancel);
}
