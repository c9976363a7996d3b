// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// Writes settings keys one after another through the store, for the tests that kill a writer or run
// two at once:  ini_writer_tool FILE PREFIX FROM TO [KILL_AT]
// writes key PREFIX<i> = "v<i>" in section "s<i mod 5>" for i from FROM to TO - 1, and prints i on its
// own line after each write has returned.
//
// With KILL_AT the tool kills itself with SIGKILL at the KILL_AT-th call (counted from 1) that the store
// makes to write, fsync, close or rename: before the call, or for a write after half of its bytes have
// gone out. The build links the tool with the linker's --wrap for these four, so every phase of a write
// can be hit exactly, run after run, whatever the machine's speed.
//
// With LW_REPORT_FLUSH set in the environment, each rename the store makes prints to standard error
// whether the file renamed was flushed to the disk after its last write: "rename of a flushed file" or
// "rename of an unflushed file".

#include "framework/Errors.h"
#include "settings/IniFile.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

long g_killAt = 0; // 0: never
long g_calls = 0;

void killHereIfDue() {
    if (g_killAt > 0 && ++g_calls == g_killAt)
        ::kill(::getpid(), SIGKILL);
}

// The files (device, inode) flushed by an fsync since their last write.
std::set<std::pair<dev_t, ino_t>> g_flushed;

std::pair<dev_t, ino_t> fileOf(int fd) {
    struct stat st {};
    ::fstat(fd, &st);
    return {st.st_dev, st.st_ino};
}

} // namespace

// The names the linker's --wrap gives: __real_x is the system's x, __wrap_x takes its calls.
extern "C" {
ssize_t __real_write(int fd, const void* data, size_t size); // NOLINT(bugprone-reserved-identifier)
int __real_fsync(int fd);                                    // NOLINT(bugprone-reserved-identifier)
int __real_close(int fd);                                    // NOLINT(bugprone-reserved-identifier)
int __real_rename(const char* from, const char* to);         // NOLINT(bugprone-reserved-identifier)

ssize_t __wrap_write(int fd, const void* data, size_t size) { // NOLINT(bugprone-reserved-identifier)
    if (g_killAt > 0 && g_calls + 1 == g_killAt && size > 1) {
        [[maybe_unused]] const ssize_t half = __real_write(fd, data, size / 2);
    }
    killHereIfDue();
    g_flushed.erase(fileOf(fd));
    return __real_write(fd, data, size);
}
int __wrap_fsync(int fd) { // NOLINT(bugprone-reserved-identifier)
    killHereIfDue();
    const int result = __real_fsync(fd);
    if (result == 0)
        g_flushed.insert(fileOf(fd));
    return result;
}
int __wrap_close(int fd) { // NOLINT(bugprone-reserved-identifier)
    killHereIfDue();
    return __real_close(fd);
}
int __wrap_rename(const char* from, const char* to) { // NOLINT(bugprone-reserved-identifier)
    killHereIfDue();
    struct stat st {};
    if (std::getenv("LW_REPORT_FLUSH") && ::stat(from, &st) == 0) {
        const bool flushed = g_flushed.count({st.st_dev, st.st_ino}) > 0;
        std::fprintf(stderr, "rename of %s file\n", flushed ? "a flushed" : "an unflushed");
    }
    return __real_rename(from, to);
}
}

int main(int argc, char** argv) {
    if (argc != 5 && argc != 6) {
        std::fprintf(stderr, "usage: %s FILE PREFIX FROM TO [KILL_AT]\n", argv[0]);
        return 2;
    }
    IniFile store(QString::fromLocal8Bit(argv[1]));
    const QString prefix = QString::fromLocal8Bit(argv[2]);
    const int from = std::atoi(argv[3]);
    const int to = std::atoi(argv[4]);
    g_killAt = argc == 6 ? std::atol(argv[5]) : 0;
    try {
        for (int i = from; i < to; ++i) {
            store.writeString(QStringLiteral("s%1").arg(i % 5), prefix + QString::number(i),
                              QStringLiteral("v%1").arg(i));
            std::printf("%d\n", i);
            std::fflush(stdout);
        }
    } catch (const IniWriteError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
