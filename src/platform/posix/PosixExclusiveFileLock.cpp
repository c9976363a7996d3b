// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "platform/ExclusiveFileLock.h"

#include <QByteArray>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

ExclusiveFileLock::Result ExclusiveFileLock::tryLock(const QString& path) {
    if (m_handle >= 0)
        return Result::Taken;
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return Result::Unavailable;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        return error == EWOULDBLOCK ? Result::HeldElsewhere : Result::Unavailable;
    }
    const QByteArray pid = QByteArray::number(qint64(::getpid())) + '\n';
    if (::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] const auto written = ::pwrite(fd, pid.constData(), size_t(pid.size()), 0);
    }
    m_handle = fd;
    return Result::Taken;
}

void ExclusiveFileLock::unlock() {
    // The file stays: removing it would let a later start lock a new file of that name while a start
    // that opened the old one takes the lock on it, and both would count as the one bar.
    if (m_handle >= 0)
        ::close(m_handle);
    m_handle = -1;
}

} // namespace platform
