#pragma once

#include <QFileDevice>
#include <QString>

#include <atomic>
#include <functional>

class QIODevice;

// Called after each block with the bytes copied so far and the total (-1 when unknown).
using CopyProgress = std::function<void(qint64 done, qint64 total)>;

// Copies the regular file at source into folder under name, replacing a file of that name. The data
// goes to a hidden temporary file in the folder first and is renamed over the destination only once it
// is complete, so a copy that fails (or is cancelled) leaves an existing file exactly as it was and no
// partial file behind. Folders and other non-regular sources are not copied. The copy keeps the
// source's permissions, so a dropped program stays runnable. Returns whether the file was copied.
bool copyIntoFolder(const QString& source, const QString& folder, const QString& name,
                    const CopyProgress& progress = {}, const std::atomic_bool* cancel = nullptr);

// The same for data read from an open device, up to its end; total is the expected size or -1.
bool copyDeviceIntoFolder(QIODevice& source, qint64 total, QFileDevice::Permissions permissions,
                          const QString& folder, const QString& name, const CopyProgress& progress = {},
                          const std::atomic_bool* cancel = nullptr);
