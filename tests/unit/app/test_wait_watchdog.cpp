// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// The start's time-out for a connection set-up that never answers: a process that only waits through it
// ends with its line and status 1; one that is working, or has disarmed the watchdog, goes on. Each case
// runs in a child process, since the watchdog ends the process it is in.

#include "platform/WaitWatchdog.h"

#include <QtTest>

#include <csignal>
#include <ctime>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

enum class Child {
    Waits, // blocks, as in a connection set-up that gets no answer
    Works, // keeps the CPU busy for several time-outs, then disarms
    DisarmsThenWaits,
};

constexpr std::chrono::milliseconds kTimeout{50};
constexpr char kLine[] = "display :9 does not answer";

double cpuSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

[[noreturn]] void runChild(Child kind) {
    platform::armWaitWatchdog(kTimeout, kLine);
    switch (kind) {
    case Child::Waits:
        for (;;)
            ::pause();
    case Child::Works: {
        const double until = cpuSeconds() + 0.3;
        volatile unsigned spin = 0;
        while (cpuSeconds() < until)
            spin = spin + 1;
        platform::disarmWaitWatchdog();
        break;
    }
    case Child::DisarmsThenWaits:
        platform::disarmWaitWatchdog();
        ::poll(nullptr, 0, int(kTimeout.count()) * 6);
        break;
    }
    ::_exit(0);
}

} // namespace

class TestWaitWatchdog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void endsOnlyAProcessThatWaited_data();
    void endsOnlyAProcessThatWaited();
};

void TestWaitWatchdog::endsOnlyAProcessThatWaited_data() {
    QTest::addColumn<Child>("kind");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("stderrText");
    QTest::newRow("waits") << Child::Waits << 1 << QByteArray(kLine).append('\n');
    QTest::newRow("works through several time-outs") << Child::Works << 0 << QByteArray();
    QTest::newRow("disarmed, then waits") << Child::DisarmsThenWaits << 0 << QByteArray();
}

void TestWaitWatchdog::endsOnlyAProcessThatWaited() {
    QFETCH(Child, kind);
    QFETCH(int, status);
    QFETCH(QByteArray, stderrText);

    int pipeFds[2] = {-1, -1};
    QVERIFY(::pipe(pipeFds) == 0);
    const pid_t pid = ::fork();
    QVERIFY(pid >= 0);
    if (pid == 0) {
        ::dup2(pipeFds[1], STDERR_FILENO);
        ::close(pipeFds[0]);
        runChild(kind);
    }
    ::close(pipeFds[1]);
    QByteArray text;
    char buffer[256];
    for (ssize_t got; (got = ::read(pipeFds[0], buffer, sizeof buffer)) != 0;) {
        if (got > 0)
            text.append(buffer, got);
        else if (errno != EINTR)
            break;
    }
    ::close(pipeFds[0]);
    int waitStatus = 0;
    QCOMPARE(::waitpid(pid, &waitStatus, 0), pid);
    QVERIFY2(WIFEXITED(waitStatus), "the child ended by a signal");
    QCOMPARE(WEXITSTATUS(waitStatus), status);
    QCOMPARE(text, stderrText);
}

QTEST_APPLESS_MAIN(TestWaitWatchdog)
#include "test_wait_watchdog.moc"
