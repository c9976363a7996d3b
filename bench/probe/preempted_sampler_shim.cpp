// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// A test double for the counter probe's tests: preloaded ahead of the probe, it stands in for
// getrusage(2) and plays one preemption of the calling thread at a chosen moment. Right after the n-th
// RUSAGE_SELF reading (LW_PREEMPT_AFTER_SELF=n) the calling thread counts one more involuntary switch,
// in every reading from then on, as the kernel's counters would after the scheduler took the CPU away
// between two readings.
#include <cstdlib>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

long g_selfReadings = 0;
long g_extraSwitches = 0;

long preemptAfter() {
    static const long n = [] {
        const char* value = std::getenv("LW_PREEMPT_AFTER_SELF");
        return value ? std::atol(value) : 0L;
    }();
    return n;
}

} // namespace

extern "C" int getrusage(int who, rusage* usage) noexcept {
    const int status = static_cast<int>(syscall(SYS_getrusage, who, usage));
    if (status != 0)
        return status;
    usage->ru_nivcsw += g_extraSwitches;
    if (who == RUSAGE_SELF && ++g_selfReadings == preemptAfter())
        g_extraSwitches = 1;
    return status;
}
