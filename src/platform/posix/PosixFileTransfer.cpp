// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "platform/FileTransfer.h"
#include "platform/TemporaryName.h"

#include "platform/NativeName.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <string_view>
#include <sys/ioctl.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fileio {

namespace {

// Large enough that the kernel copies at full speed (cp's own chunk is smaller), small enough that
// progress moves and a cancel takes effect within a fraction of a second.
constexpr std::int64_t kChunk = 32 * 1024 * 1024;
// The read-write fallback's buffer.
constexpr std::int64_t kBuffer = 1024 * 1024;
constexpr int kNameAttempts = 100;

std::atomic_bool g_unnamedAllowed{true};

std::string encoded(const QString& path) {
    return platform::nativeName(path).toStdString();
}

Info infoFrom(const struct stat& st) {
    Info info;
    info.mode = st.st_mode & 07777;
    info.size = st.st_size;
    if (S_ISREG(st.st_mode))
        info.kind = Kind::File;
    else if (S_ISDIR(st.st_mode))
        info.kind = Kind::Folder;
    else if (S_ISLNK(st.st_mode))
        info.kind = Kind::Link;
    else
        info.kind = Kind::Special;
    return info;
}

// Checks after the open that a regular file was opened: the name may have changed in between.
Handle keepRegular(int fd, Info& info, Error& error) {
    if (fd < 0) {
        error = systemError(errno);
        return {};
    }
    Handle handle(fd);
    struct stat st {};
    if (fstat(fd, &st) != 0) {
        error = systemError(errno);
        return {};
    }
    info = infoFrom(st);
    if (info.kind != Kind::File) {
        error = systemError(info.kind == Kind::Folder ? EISDIR : EINVAL);
        return {};
    }
    // Opened without blocking so that a FIFO could not hang the open; reads of a file never block.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    error = {};
    return handle;
}

int fdOf(const Handle& handle) {
    return static_cast<int>(handle.native());
}

// The error of a call that reports it in errno, or none when it went well.
Error unlessOk(bool ok) {
    return ok ? Error{} : systemError(errno);
}

bool fallBackFrom(int error) {
    return error == EXDEV || error == ENOSYS || error == EINVAL || error == EOPNOTSUPP || error == ENOTTY ||
           error == EBADF || error == ETXTBSY;
}

int writeRaw(int out, const char* data, std::int64_t size) {
    while (size > 0) {
        const ssize_t n = write(out, data, static_cast<size_t>(size));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        data += n;
        size -= n;
    }
    return 0;
}

// Each of the three ways copies one chunk and returns the bytes copied, 0 at the end, -1 on error.
using ChunkCopy = ssize_t (*)(int in, int out, std::int64_t size);

ssize_t chunkInKernel(int in, int out, std::int64_t size) {
    return copy_file_range(in, nullptr, out, nullptr, static_cast<size_t>(size), 0);
}

ssize_t chunkBySendfile(int in, int out, std::int64_t size) {
    return sendfile(out, in, nullptr, static_cast<size_t>(size));
}

ssize_t chunkByReadWrite(int in, int out, std::int64_t size) {
    static thread_local std::vector<char> buffer(kBuffer);
    const ssize_t got = read(in, buffer.data(), static_cast<size_t>(std::min(size, kBuffer)));
    if (got <= 0)
        return got;
    if (const int error = writeRaw(out, buffer.data(), got)) {
        errno = error;
        return -1;
    }
    return got;
}

// Copies from the descriptors' current positions, at most limit bytes (all when limit < 0), trying
// the three ways in turn: each goes on where the last one stopped, since the positions carry the place.
// done is where the copy starts, for the progress. Returns 0 or the error.
int copyRange(int in, int out, std::int64_t limit, std::int64_t done, const DataProgress& progress) {
    ChunkCopy ways[] = {chunkInKernel, chunkBySendfile, chunkByReadWrite};
    std::int64_t copied = 0;
    for (size_t way = 0; way < std::size(ways) && (limit < 0 || copied < limit);) {
        const std::int64_t want = limit < 0 ? kChunk : std::min(kChunk, limit - copied);
        const ssize_t n = ways[way](in, out, want);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            if (way + 1 < std::size(ways) && fallBackFrom(errno)) {
                ++way;
                continue;
            }
            return errno;
        }
        if (n == 0) {
            // Some file systems (proc, sys and the like) answer the kernel copy with 0 at the start;
            // only a plain read tells the end of the file for sure.
            if (way + 1 < std::size(ways) && copied == 0) {
                way = std::size(ways) - 1;
                continue;
            }
            return 0;
        }
        copied += n;
        if (progress && !progress(done + copied))
            return ECANCELED;
    }
    return 0;
}

// Copies the data segments of a file with holes, leaving the holes as holes, and gives the copy the
// source's size. EINVAL or ENOTSUP when the file system cannot tell where the data is.
int copySegments(int in, int out, std::int64_t size, const DataProgress& progress) {
    std::int64_t at = 0;
    while (at < size) {
        const off_t data = lseek(in, at, SEEK_DATA);
        if (data < 0) {
            if (errno == ENXIO)
                break; // only a hole up to the end
            return errno;
        }
        const off_t hole = lseek(in, data, SEEK_HOLE);
        if (hole < 0)
            return errno;
        if (lseek(in, data, SEEK_SET) < 0 || lseek(out, data, SEEK_SET) < 0)
            return errno;
        if (const int error = copyRange(in, out, hole - data, data, progress))
            return error;
        at = hole;
    }
    if (ftruncate(out, size) != 0)
        return errno;
    return progress && !progress(size) ? ECANCELED : 0;
}

} // namespace

Error systemError(int code) {
    switch (code) {
    case 0:
        return {};
    case EEXIST:
        return {Error::Cause::NameTaken, code};
    case ECANCELED:
        return {Error::Cause::Cancelled, code};
    default:
        return {Error::Cause::Other, code};
    }
}

Error nameTakenError() {
    return systemError(EEXIST);
}

Error cancelledError() {
    return systemError(ECANCELED);
}

Error invalidNameError() {
    return systemError(EINVAL);
}

Error readError() {
    return systemError(EIO);
}

QString errorText(const Error& error) {
    return qt_error_string(error.code);
}

Error Handle::close() {
    if (m_native == kNone)
        return {};
    const int result = ::close(static_cast<int>(std::exchange(m_native, kNone)));
    return unlessOk(result == 0 || errno == EINTR);
}

Info infoOf(const QString& path) {
    struct stat st {};
    if (stat(encoded(path).c_str(), &st) != 0)
        return {};
    return infoFrom(st);
}

Info infoAt(const Handle& folder, const std::string& name) {
    struct stat st {};
    if (fstatat(fdOf(folder), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return {};
    return infoFrom(st);
}

Handle openFolder(const QString& path, Error& error) {
    const int fd = open(encoded(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    error = unlessOk(fd >= 0);
    return Handle(fd);
}

Handle openFolderAt(const Handle& folder, const std::string& name, Error& error) {
    const int fd = openat(fdOf(folder), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    error = unlessOk(fd >= 0);
    return Handle(fd);
}

Handle openFileForReading(const QString& path, Info& info, Error& error) {
    return keepRegular(open(encoded(path).c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC), info,
                       error);
}

Handle openFileForReadingAt(const Handle& folder, const std::string& name, Info& info, Error& error) {
    return keepRegular(
        openat(fdOf(folder), name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC), info,
        error);
}

std::vector<std::string> listFolder(const Handle& folder, Error& error) {
    std::vector<std::string> names;
    // fdopendir takes over the descriptor it is given, so it gets a copy; the copy shares the reading
    // position with the original, which an earlier listing left at the end.
    DIR* dir = fdopendir(dup(fdOf(folder)));
    if (!dir) {
        error = systemError(errno);
        return names;
    }
    rewinddir(dir);
    errno = 0;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
        errno = 0;
    }
    error = systemError(errno);
    closedir(dir);
    return names;
}

Handle createTemporaryFile(const Handle& folder, unsigned mode, std::string& name, Error& error) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        name = temporaryName();
        Handle file = createFileAt(folder, name, mode, error);
        if (error.cause != Error::Cause::NameTaken)
            return file;
    }
    error = nameTakenError();
    return {};
}

Handle createCopyFile(const Handle& folder, unsigned mode, std::string& name, Error& error) {
    if (g_unnamedAllowed.load(std::memory_order_relaxed)) {
        const int fd = openat(fdOf(folder), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode & 0777);
        if (fd >= 0) {
            name.clear();
            error = {};
            return Handle(fd);
        }
        // Refused by the file system (EOPNOTSUPP), or by a kernel that does not know the flag (EISDIR,
        // EINVAL): a named file will do. Any other error would refuse that one too.
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
            error = systemError(errno);
            return {};
        }
    }
    return createTemporaryFile(folder, mode, name, error);
}

Error linkUnnamedAt(const Handle& file, const Handle& folder, const std::string& name) {
    const std::string self = "/proc/self/fd/" + std::to_string(fdOf(file));
    if (linkat(AT_FDCWD, self.c_str(), fdOf(folder), name.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return {};
    if (errno != ENOENT)
        return systemError(errno);
    // No /proc: the descriptor itself, which the system allows only to privileged programs.
    return unlessOk(linkat(fdOf(file), "", fdOf(folder), name.c_str(), AT_EMPTY_PATH) == 0);
}

Error linkUnnamedAsTemporary(const Handle& file, const Handle& folder, std::string& name) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        name = temporaryName();
        const Error error = linkUnnamedAt(file, folder, name);
        if (error.cause != Error::Cause::NameTaken)
            return error;
    }
    return nameTakenError();
}

void allowUnnamedFiles(bool allowed) {
    g_unnamedAllowed.store(allowed, std::memory_order_relaxed);
}

Handle createFileAt(const Handle& folder, const std::string& name, unsigned mode, Error& error) {
    const int fd = openat(fdOf(folder), name.c_str(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, mode & 0777);
    error = unlessOk(fd >= 0);
    return Handle(fd);
}

Error createTemporaryFolder(const Handle& folder, std::string& name) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        name = temporaryName();
        const Error error = createFolder(folder, name);
        if (error.cause != Error::Cause::NameTaken)
            return error;
    }
    return nameTakenError();
}

Error createFolder(const Handle& folder, const std::string& name) {
    return unlessOk(mkdirat(fdOf(folder), name.c_str(), 0777) == 0);
}

Error copyLink(const Handle& from, const std::string& name, const Handle& to) {
    std::vector<char> target(256);
    for (;;) {
        const ssize_t n = readlinkat(fdOf(from), name.c_str(), target.data(), target.size());
        if (n < 0)
            return systemError(errno);
        if (static_cast<size_t>(n) < target.size()) {
            target.resize(static_cast<size_t>(n));
            break;
        }
        target.resize(target.size() * 4);
    }
    target.push_back('\0');
    return unlessOk(symlinkat(target.data(), fdOf(to), name.c_str()) == 0);
}

Error copyData(const Handle& in, const Handle& out, const DataProgress& progress) {
    struct stat st {};
    if (fstat(fdOf(in), &st) != 0)
        return systemError(errno);
    // A reflink shares the blocks and costs nothing, where the file system has them.
    if (ioctl(fdOf(out), FICLONE, fdOf(in)) == 0)
        return progress && !progress(st.st_size) ? cancelledError() : Error{};
    // A file with holes (fewer blocks than its size says) is copied segment by segment, the holes
    // skipped: writing them as zeros costs the whole size in time and disk space.
    if (static_cast<std::int64_t>(st.st_blocks) * 512 < st.st_size) {
        const int error = copySegments(fdOf(in), fdOf(out), st.st_size, progress);
        if (error != EINVAL && error != ENOTSUP)
            return systemError(error);
        // The file system cannot tell holes: copy it whole from the start.
        if (lseek(fdOf(in), 0, SEEK_SET) < 0 || lseek(fdOf(out), 0, SEEK_SET) < 0 ||
            ftruncate(fdOf(out), 0) < 0)
            return systemError(errno);
    }
    return systemError(copyRange(fdOf(in), fdOf(out), -1, 0, progress));
}

Error writeAll(const Handle& out, const char* data, std::int64_t size) {
    return systemError(writeRaw(fdOf(out), data, size));
}

Error renameAt(const Handle& folder, const std::string& from, const std::string& to) {
    return unlessOk(renameat(fdOf(folder), from.c_str(), fdOf(folder), to.c_str()) == 0);
}

Error renameNewAt(const Handle& folder, const std::string& from, const std::string& to) {
    if (renameat2(fdOf(folder), from.c_str(), fdOf(folder), to.c_str(), RENAME_NOREPLACE) == 0)
        return {};
    if (errno != EINVAL && errno != ENOSYS)
        return systemError(errno);
    // A file system that cannot rename without replacing: look first (not atomic, the best there is).
    if (infoAt(folder, to).kind != Kind::Missing)
        return nameTakenError();
    return renameAt(folder, from, to);
}

Error removeTreeAt(const Handle& folder, const std::string& name) {
    if (unlinkat(fdOf(folder), name.c_str(), 0) == 0)
        return {};
    if (errno != EISDIR && errno != EPERM)
        return systemError(errno);
    Error error;
    {
        Handle sub = openFolderAt(folder, name, error);
        if (!sub.isOpen())
            return error;
        for (const std::string& entry : listFolder(sub, error))
            if (const Error e = removeTreeAt(sub, entry))
                error = e;
    }
    if (unlinkat(fdOf(folder), name.c_str(), AT_REMOVEDIR) != 0)
        return systemError(errno);
    return error;
}

} // namespace fileio
