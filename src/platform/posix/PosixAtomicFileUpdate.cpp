// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "platform/AtomicFileUpdate.h"

#include "platform/BoundedReadOutcome.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>
#include <utility>

namespace AtomicFileUpdate {
namespace {

// A file descriptor that closes itself.
class Fd final {
public:
    explicit Fd(int fd = -1)
        : m_fd(fd) {}
    ~Fd() { reset(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    Fd(Fd&& other) noexcept
        : m_fd(std::exchange(other.m_fd, -1)) {}
    Fd& operator=(Fd&&) = delete;
    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    void reset() {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }
    // Closes and reports whether the close went well (on some file systems a late write error shows
    // only here).
    bool close() {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

int openRetrying(const QByteArray& path, int flags, mode_t mode = 0) {
    int fd;
    do {
        fd = ::open(path.constData(), flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

bool writeAll(int fd, const QByteArray& data) {
    const char* p = data.constData();
    qsizetype left = data.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, static_cast<size_t>(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        left -= n;
    }
    return true;
}

// Reads to the end, but never past one byte more than the bound: a file that grows while it is read
// still cannot make the reader hold more. `expected` (the size the system gives) only sizes the buffer.
std::optional<QByteArray> readFd(int fd, qint64 maxSize, qint64 expected) {
    constexpr qint64 kChunk = 1024 * 1024;
    QByteArray data;
    data.reserve(qsizetype(std::clamp<qint64>(expected, 0, maxSize) + 1));
    while (data.size() <= maxSize) {
        const qsizetype had = data.size();
        const qint64 want = std::min<qint64>(kChunk, maxSize + 1 - had);
        data.resize(had + qsizetype(want));
        const ssize_t n = ::read(fd, data.data() + had, size_t(want));
        data.resize(had + std::max<qsizetype>(n, 0));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            return data;
    }
    return data;
}

Stamp stampOf(const struct stat& st) {
    Stamp s;
    s.device = quint64(st.st_dev);
    s.inode = quint64(st.st_ino);
    s.size = qint64(st.st_size);
    s.modifiedNs = qint64(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
    s.changedNs = qint64(st.st_ctim.tv_sec) * 1'000'000'000 + st.st_ctim.tv_nsec;
    return s;
}

// Why the file is not one to read or replace, or nothing when it is.
std::optional<QString> whyUnusable(const struct stat& st, qint64 maxSize) {
    if (S_ISDIR(st.st_mode))
        return QStringLiteral("it is a folder");
    if (S_ISFIFO(st.st_mode))
        return QStringLiteral("it is a pipe");
    if (S_ISSOCK(st.st_mode))
        return QStringLiteral("it is a socket");
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
        return QStringLiteral("it is a device");
    if (!S_ISREG(st.st_mode))
        return QStringLiteral("it is not a regular file");
    if (st.st_size > maxSize)
        return QStringLiteral("it is larger than %1 bytes").arg(maxSize);
    return std::nullopt;
}

bool usable(const struct stat& st) {
    return !whyUnusable(st, MaxFileSize);
}

// Where a file given by name really is: the end of its chain of symbolic links, also when that end does
// not exist yet (a link that leads nowhere), so that a write creates the file there and keeps the link.
QString whereItPoints(const QString& givenPath) {
    const QString canonical = QFileInfo(givenPath).canonicalFilePath();
    if (!canonical.isEmpty())
        return canonical;
    QString path = givenPath;
    // The system's own limit of links in a row; a loop stays a link, which then refuses every open.
    for (int hop = 0; hop < 40; ++hop) {
        const QFileInfo info(path);
        if (!info.isSymLink())
            break;
        path = info.symLinkTarget();
    }
    return path;
}

// Waits for the lock by polling: flock has no timeout of its own, and a copy that hangs while holding
// the lock must not hang this one.
bool lockWithin(int fd, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            return true;
        if (errno != EWOULDBLOCK && errno != EINTR)
            return false;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        const timespec pause{0, 2'000'000};
        ::nanosleep(&pause, nullptr);
    }
}

QString folderOf(const QString& path) {
    return QFileInfo(path).absolutePath();
}

QString tempPrefix(const QString& path) {
    return QFileInfo(path).fileName() + QStringLiteral(".tmp.");
}

// A writer killed between creating its temporary file and renaming it leaves the file behind; whoever
// holds the lock next knows that no one else is writing one.
void removeStaleTemporaries(const QString& path) {
    const QByteArray folder = QFile::encodeName(folderOf(path));
    const QByteArray prefix = QFile::encodeName(tempPrefix(path));
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name.size() == prefix.size() + 6 && name.startsWith(prefix))
            ::unlink((folder + '/' + name).constData());
    }
    ::closedir(dir);
}

// A new temporary file beside `path`; the mode is narrowed by the umask like any new file's.
int createTemporary(const QString& path, QByteArray& tempPath) {
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        QByteArray suffix(6, 'x');
        for (char& c : suffix)
            c = letters[QRandomGenerator::global()->bounded(static_cast<int>(sizeof letters - 1))];
        tempPath = QFile::encodeName(path) + ".tmp." + suffix;
        const int fd = openRetrying(tempPath, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

void syncFolder(const QString& path) {
    Fd dir(openRetrying(QFile::encodeName(folderOf(path)), O_RDONLY | O_DIRECTORY));
    if (dir.valid())
        ::fsync(dir.get()); // the rename is done; this only makes it survive a power cut sooner
}

// The rename would replace a read-only file without asking; the file's own refusal counts.
bool writable(const QByteArray& nativePath) {
    const Fd probe(openRetrying(nativePath, O_WRONLY | O_NONBLOCK | O_NOCTTY));
    return probe.valid();
}

// Takes the writers' turn for `path` (the file where it points); invalid when there is none to take.
Fd takeTurn(const QString& path, std::chrono::milliseconds lockTimeout) {
    // A lock file planted as a symbolic link must not make us create or open a file elsewhere.
    Fd lock(
        openRetrying(QFile::encodeName(path + QStringLiteral(".lock")), O_RDWR | O_CREAT | O_NOFOLLOW, 0666));
    if (lock.valid() && !lockWithin(lock.get(), lockTimeout))
        lock.reset();
    return lock;
}

// Writes `next` to a flushed temporary file beside `path` and renames it over `path`. `old`, the file
// being replaced, gives its permissions and owner to the new one.
bool putInPlace(const QString& path, const QByteArray& next, const struct stat* old) {
    removeStaleTemporaries(path);
    QByteArray tempPath;
    Fd temp(createTemporary(path, tempPath));
    if (!temp.valid())
        return false;
    bool ok = writeAll(temp.get(), next);
    if (ok && old) {
        ok = ::fchmod(temp.get(), old->st_mode & 07777) == 0;
        // Only a privileged writer can give the file back to its owner; anyone else owns what he writes.
        if (ok && (old->st_uid != ::geteuid() || old->st_gid != ::getegid())) {
            [[maybe_unused]] const int kept = ::fchown(temp.get(), old->st_uid, old->st_gid);
        }
    }
    ok = ok && ::fsync(temp.get()) == 0;
    ok = temp.close() && ok;
    ok = ok && ::rename(tempPath.constData(), QFile::encodeName(path).constData()) == 0;
    if (!ok) {
        ::unlink(tempPath.constData());
        return false;
    }
    syncFolder(path);
    return true;
}

} // namespace

std::optional<Stamp> stamp(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    return stampOf(st);
}

Content read(const QString& path, qint64 maxSize) {
    Content content;
    // O_NONBLOCK: opening a pipe for reading must not wait for a writer.
    Fd fd(openRetrying(QFile::encodeName(path), O_RDONLY | O_NONBLOCK | O_NOCTTY));
    struct stat st {};
    if (!fd.valid()) {
        if (errno != ENOENT) {
            content.state = State::Unreadable;
            content.reason = qt_error_string(errno);
        }
        return content;
    }
    if (::fstat(fd.get(), &st) != 0) {
        content.state = State::Unreadable;
        content.reason = qt_error_string(errno);
        return content;
    }
    content.stamp = stampOf(st);
    if (auto why = whyUnusable(st, maxSize)) {
        content.state = State::Unusable;
        content.reason = std::move(*why);
        return content;
    }
    settleRead(content, readFd(fd.get(), maxSize, qint64(st.st_size)), maxSize,
               [] { return qt_error_string(errno); });
    return content;
}

bool update(const QString& givenPath,
            const std::function<QByteArray(const std::optional<QByteArray>&)>& change,
            std::chrono::milliseconds lockTimeout) {
    const QString path = whereItPoints(givenPath);
    const QByteArray nativePath = QFile::encodeName(path);
    const Fd lock = takeTurn(path, lockTimeout);
    if (!lock.valid())
        return false;

    // Read again under the lock: another copy may have written since this one last looked.
    std::optional<QByteArray> current;
    struct stat old {};
    {
        Fd in(openRetrying(nativePath, O_RDONLY | O_NONBLOCK | O_NOCTTY));
        if (in.valid()) {
            if (::fstat(in.get(), &old) != 0 || !usable(old))
                return false;
            current = readFd(in.get(), MaxFileSize, qint64(old.st_size));
            if (!current || current->size() > MaxFileSize || !writable(nativePath))
                return false;
        } else if (errno != ENOENT) {
            return false;
        }
    }
    return putInPlace(path, change(current), current ? &old : nullptr);
}

bool replace(const QString& givenPath, const QByteArray& content, std::chrono::milliseconds lockTimeout) {
    const QString path = whereItPoints(givenPath);
    const QByteArray nativePath = QFile::encodeName(path);
    const Fd lock = takeTurn(path, lockTimeout);
    if (!lock.valid())
        return false;
    struct stat old {};
    if (::stat(nativePath.constData(), &old) != 0) {
        if (errno != ENOENT)
            return false;
        return putInPlace(path, content, nullptr);
    }
    if (!S_ISREG(old.st_mode) || !writable(nativePath))
        return false;
    return putInPlace(path, content, &old);
}

bool createNew(const QString& path, const QByteArray& content) {
    const QByteArray nativePath = QFile::encodeName(path);
    Fd fd(openRetrying(nativePath, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0666));
    if (!fd.valid())
        return false;
    bool ok = writeAll(fd.get(), content) && ::fsync(fd.get()) == 0;
    ok = fd.close() && ok;
    if (!ok) {
        ::unlink(nativePath.constData());
        return false;
    }
    syncFolder(path);
    return true;
}

} // namespace AtomicFileUpdate
