// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// Windows: LockFileEx on one byte far past the file's end, so that the process id in the file stays
// readable; the system drops the lock with the handle, when the process ends however it ends. The
// handle is kept as a 32-bit value, which Windows guarantees a kernel handle fits.
#include "platform/ExclusiveFileLock.h"

#include "platform/win32/WinText.h"

#include <QByteArray>

#include <windows.h>

namespace platform {

namespace {

// Where the locked byte lies: beyond any size a lock file reaches.
constexpr DWORD kLockOffsetHigh = 0x40000000;

} // namespace

ExclusiveFileLock::Result ExclusiveFileLock::tryLock(const QString& path) {
    if (m_handle >= 0)
        return Result::Taken;
    // Opened as itself: a link planted at the name is refused below, not followed.
    const HANDLE file =
        CreateFileW(win32::widePath(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return Result::Unavailable;
    BY_HANDLE_FILE_INFORMATION facts{};
    if (!GetFileInformationByHandle(file, &facts) ||
        (facts.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY))) {
        CloseHandle(file);
        return Result::Unavailable;
    }
    OVERLAPPED at{};
    at.OffsetHigh = kLockOffsetHigh;
    if (!LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
        const DWORD error = GetLastError();
        CloseHandle(file);
        return error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING ? Result::HeldElsewhere
                                                                          : Result::Unavailable;
    }
    const QByteArray pid = QByteArray::number(qint64(GetCurrentProcessId())) + '\n';
    DWORD written = 0;
    if (SetFilePointer(file, 0, nullptr, FILE_BEGIN) == 0 && SetEndOfFile(file))
        WriteFile(file, pid.constData(), DWORD(pid.size()), &written, nullptr);
    m_handle = static_cast<int>(HandleToLong(file));
    return Result::Taken;
}

void ExclusiveFileLock::unlock() {
    // The file stays: removing it would let a later start lock a new file of that name while a start
    // that opened the old one takes the lock on it.
    if (m_handle >= 0)
        CloseHandle(LongToHandle(m_handle));
    m_handle = -1;
}

} // namespace platform
