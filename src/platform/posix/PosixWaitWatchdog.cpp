// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "platform/WaitWatchdog.h"

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdint>
#include <ctime>
#include <sys/time.h>
#include <unistd.h>

namespace platform {

namespace {

// What the signal handler reads: written before the timer starts, so it needs no lock.
std::array<char, 512> g_line{};
std::size_t g_lineSize = 0;
timespec g_lastWall{};
timespec g_lastCpu{};

std::int64_t nanosecondsBetween(const timespec& from, const timespec& to) {
    return (std::int64_t(to.tv_sec) - from.tv_sec) * 1'000'000'000 + (to.tv_nsec - from.tv_nsec);
}

// Only async-signal-safe calls here: clock_gettime, write, _exit.
void onTick(int) {
    timespec wall{};
    timespec cpu{};
    ::clock_gettime(CLOCK_MONOTONIC, &wall);
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    // Less than a tenth of the wall time counts as waiting: over 5 s, 0.4 s of CPU time gives 4 <
    // 5 and exits, 0.6 s gives 6 and goes on.
    if (nanosecondsBetween(g_lastCpu, cpu) * 10 < nanosecondsBetween(g_lastWall, wall)) {
        [[maybe_unused]] const auto n = ::write(STDERR_FILENO, g_line.data(), g_lineSize);
        ::_exit(1);
    }
    g_lastWall = wall;
    g_lastCpu = cpu;
}

void setTimer(std::chrono::milliseconds period) {
    itimerval timer{};
    timer.it_interval.tv_sec = time_t(period.count() / 1000);
    timer.it_interval.tv_usec = suseconds_t(period.count() % 1000 * 1000);
    timer.it_value = timer.it_interval;
    ::setitimer(ITIMER_REAL, &timer, nullptr);
}

} // namespace

void armWaitWatchdog(std::chrono::milliseconds timeout, const std::string& line) {
    // One byte stays free for the line break, so a longer text is cut to 511 bytes.
    g_lineSize = std::min(line.size(), g_line.size() - 1);
    std::copy_n(line.begin(), g_lineSize, g_line.begin());
    g_line[g_lineSize++] = '\n';
    ::clock_gettime(CLOCK_MONOTONIC, &g_lastWall);
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &g_lastCpu);
    struct sigaction action = {};
    action.sa_handler = onTick;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART; // the library's blocking calls go on after a tick that lets them
    ::sigaction(SIGALRM, &action, nullptr);
    // A period of zero would switch the timer off, hence at least 1 ms.
    setTimer(std::max(timeout, std::chrono::milliseconds(1)));
}

void disarmWaitWatchdog() {
    // The timer stops first: SIGALRM's default action ends the process, so a tick after the reset
    // would kill it.
    setTimer(std::chrono::milliseconds(0));
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGALRM, &action, nullptr);
}

} // namespace platform
