// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// A lock on a file that one process at a time holds: taken without waiting, held while the object
// lives, and released by the system when the process ends, however it ends (a killed program leaves
// the file behind but no lock on it). The lock lives in the kernel, not in the file's contents, so
// nothing waits for the disk. One implementation per system (posix/: flock, win32/: LockFileEx), chosen
// at build time.

#include <QString>

namespace platform {

class ExclusiveFileLock {
public:
    enum class Result {
        Taken,         // this object holds it now
        HeldElsewhere, // another process (or another object) holds it
        Unavailable,   // no lock can be had there: a read-only folder, a file system without locks
    };

    ExclusiveFileLock() = default;
    ~ExclusiveFileLock() { unlock(); }
    ExclusiveFileLock(const ExclusiveFileLock&) = delete;
    ExclusiveFileLock& operator=(const ExclusiveFileLock&) = delete;

    // Creates the file when it is missing (never through a symbolic link) and writes the process id
    // into it, for a person who looks.
    Result tryLock(const QString& path);
    void unlock();

private:
    int m_handle = -1;
};

} // namespace platform
