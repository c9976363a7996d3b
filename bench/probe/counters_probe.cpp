// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// The counter probe: a library the benchmarks preload into the measured program (LD_PRELOAD). On the
// signal SIGRTMIN+7 it appends one line to the file named by LW_COUNTERS_FILE:
//
//     VOLUNTARY INVOLUNTARY CPU_NS
//
// the context switches and CPU time of the whole process, threads that have ended included
// (getrusage(RUSAGE_SELF), CLOCK_PROCESS_CPUTIME_ID). Summing /proc/PID/task/*/status instead loses the
// counts of every thread that ends between two samples, and /proc/PID/status counts the main thread only.
// Without LW_COUNTERS_FILE the library does nothing.
//
// The sample is taken on a thread of the probe's own, which waits for the signal (blocked in every other
// thread, which inherit the mask from the one that runs this constructor): a handler would interrupt one
// of the program's threads, whose wait then returns early and whose event loop goes round once, and that
// work would be counted as the program's. The sampler's own switches and CPU time are left out of the
// figures, so that a program that did nothing between two samples shows 0 and 0.
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Appends the decimal digits of `value` to `out`; async-signal-safe (no stdio in a handler).
char* appendNumber(char* out, std::uint64_t value) {
    char digits[24];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    while (n > 0)
        *out++ = digits[--n];
    return out;
}

// SIGRTMIN is known at run time only (a function of the C library): not a constant, which the
// constructor below could see before it is initialised.
int probeSignal() {
    return SIGRTMIN + 7;
}
int g_fd = -1;
clockid_t g_samplerClock{};
std::atomic<bool> g_haveSampler{false}; // published after g_samplerClock
std::uint64_t g_lastProgramNs = 0;

std::uint64_t nanoseconds(const timespec& t) {
    return static_cast<std::uint64_t>(t.tv_sec) * 1000000000u + static_cast<std::uint64_t>(t.tv_nsec);
}

// The sampler thread's own switches and CPU time are left out: the rest of the process is the program.
// (A handler, on one of the program's threads, cannot tell that thread's switches apart.)
void takeSample(bool onSampler) {
    const int savedErrno = errno;
    rusage usage{};
    rusage own{};
    timespec cpu{};
    timespec samplerCpu{};
    // The sampler's own counts are read before and after the process's: a preemption between the two
    // readings would count in its own and not yet in the process's, and the figure would come out one
    // switch low, lower than the sample before. Read again until none came in between.
    for (rusage ownBefore{};;) {
        if (onSampler)
            getrusage(RUSAGE_THREAD, &ownBefore);
        getrusage(RUSAGE_SELF, &usage);
        if (onSampler)
            getrusage(RUSAGE_THREAD, &own);
        if (own.ru_nvcsw == ownBefore.ru_nvcsw && own.ru_nivcsw == ownBefore.ru_nivcsw)
            break;
    }
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    if (g_haveSampler.load(std::memory_order_acquire))
        clock_gettime(g_samplerClock, &samplerCpu);
    // The two clocks are read one after the other, so the difference may come out some hundred
    // nanoseconds early: the program's time never goes back, the figure keeps the largest so far.
    const std::uint64_t program = std::max(nanoseconds(cpu) - nanoseconds(samplerCpu), g_lastProgramNs);
    g_lastProgramNs = program;
    char line[96];
    char* end = appendNumber(line, static_cast<std::uint64_t>(usage.ru_nvcsw - own.ru_nvcsw));
    *end++ = ' ';
    end = appendNumber(end, static_cast<std::uint64_t>(usage.ru_nivcsw - own.ru_nivcsw));
    *end++ = ' ';
    end = appendNumber(end, program);
    *end++ = '\n';
    [[maybe_unused]] const auto written = write(g_fd, line, static_cast<std::size_t>(end - line));
    errno = savedErrno;
}

// A thread that unblocks the signal may still get it: it takes the sample there, as before.
void onSignal(int) {
    takeSample(false);
}

void* sampler(void*) {
    sigset_t wanted;
    sigemptyset(&wanted);
    sigaddset(&wanted, probeSignal());
    for (;;) {
        int signal = 0;
        if (sigwait(&wanted, &signal) == 0)
            takeSample(true);
    }
    return nullptr;
}

[[gnu::constructor]] void installProbe() {
    const char* file = std::getenv("LW_COUNTERS_FILE");
    if (file == nullptr || *file == '\0')
        return;
    g_fd = open(file, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (g_fd < 0)
        return;
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(probeSignal(), &action, nullptr);
    sigset_t blocked;
    sigemptyset(&blocked);
    sigaddset(&blocked, probeSignal());
    pthread_sigmask(SIG_BLOCK, &blocked, nullptr);
    pthread_t thread{};
    if (pthread_create(&thread, nullptr, sampler, nullptr) != 0) {
        pthread_sigmask(SIG_UNBLOCK, &blocked, nullptr); // no sampler: the handler takes the samples
        return;
    }
    g_haveSampler.store(pthread_getcpuclockid(thread, &g_samplerClock) == 0, std::memory_order_release);
    pthread_detach(thread);
}

} // namespace
