// The counter probe: a library the benchmarks preload into the measured program (LD_PRELOAD). On the
// signal SIGRTMIN+7 it appends one line to the file named by LW_COUNTERS_FILE:
//
//     VOLUNTARY INVOLUNTARY CPU_NS
//
// the context switches and CPU time of the whole process, threads that have ended included
// (getrusage(RUSAGE_SELF), CLOCK_PROCESS_CPUTIME_ID). Summing /proc/PID/task/*/status instead loses the
// counts of every thread that ends between two samples, and /proc/PID/status counts the main thread only.
// Without LW_COUNTERS_FILE the library does nothing.
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

const char* g_file = nullptr;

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

void takeSample(int) {
    const int savedErrno = errno;
    rusage usage{};
    timespec cpu{};
    getrusage(RUSAGE_SELF, &usage);
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    char line[96];
    char* end = appendNumber(line, static_cast<std::uint64_t>(usage.ru_nvcsw));
    *end++ = ' ';
    end = appendNumber(end, static_cast<std::uint64_t>(usage.ru_nivcsw));
    *end++ = ' ';
    end = appendNumber(end, static_cast<std::uint64_t>(cpu.tv_sec) * 1000000000u +
                                static_cast<std::uint64_t>(cpu.tv_nsec));
    *end++ = '\n';
    const int fd = open(g_file, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd >= 0) {
        [[maybe_unused]] const auto written = write(fd, line, static_cast<std::size_t>(end - line));
        close(fd);
    }
    errno = savedErrno;
}

[[gnu::constructor]] void installProbe() {
    g_file = std::getenv("LW_COUNTERS_FILE");
    if (g_file == nullptr || *g_file == '\0')
        return;
    struct sigaction action = {};
    action.sa_handler = takeSample;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGRTMIN + 7, &action, nullptr);
}

} // namespace
