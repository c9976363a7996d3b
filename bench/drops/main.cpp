// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// Copying a large dropped file: the background copier against cp(1) on the same disk, and the longest
// stall of an event loop that runs meanwhile (the bar must stay responsive during a copy).
//
//   ledgewin_bench_drops [--dir DIR] [--mib N] [--rounds N]
#include "copying/StoreCopier.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {

// A result whose stall is 0 either saw no measurable gap or, as with `runCp`, ran without an event
// loop to measure.
struct Run {
    double seconds = 0;
    qint64 maxStallMs = 0;
};

// The fixed seed gives the same bytes on every run. The generator lives outside the loop, so each
// block continues the sequence instead of repeating the first.
bool makeSource(const QString& path, qint64 mib) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    // May start uninitialized because each round overwrites all of it before the write: 1048576 /
    // 4 = 262144 whole `quint32` values.
    QByteArray block(1024 * 1024, Qt::Uninitialized);
    QRandomGenerator rng(42);
    for (qint64 i = 0; i < mib; ++i) {
        rng.fillRange(reinterpret_cast<quint32*>(block.data()), block.size() / 4);
        if (f.write(block) != block.size())
            return false;
    }
    return true;
}

// Runs the event loop while `start` runs something that calls `done` when finished; measures the
// longest gap between two ticks of a 1 ms timer.
template <typename Start> Run timedWithLoop(Start start) {
    QEventLoop loop;
    QElapsedTimer clock;
    // Starts at 0, as the clock does, so a delay before the first tick, including time spent
    // inside `start` itself, counts as a gap.
    qint64 lastTick = 0;
    qint64 maxGap = 0;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        const qint64 now = clock.elapsed();
        // With ticks at 3, 4 and 61 ms the gaps are 3, 1 and 57, and 57 is kept.
        maxGap = std::max(maxGap, now - lastTick);
        lastTick = now;
    });
    clock.start();
    tick.start();
    // `done` has to be called from the running loop: a `quit()` made before `exec()` has no
    // effect, and `exec()` would then wait on.
    start([&loop] { loop.quit(); });
    loop.exec();
    return {static_cast<double>(clock.nsecsElapsed()) / 1e9, maxGap};
}

Run runCp(const QString& source, const QString& target) {
    QProcess cp;
    QElapsedTimer clock;
    clock.start();
    cp.start(QStringLiteral("cp"), {source, target});
    // -1 turns off the default 30 second limit, which a large copy could exceed. The time measured
    // includes starting the process.
    cp.waitForFinished(-1);
    return {static_cast<double>(clock.nsecsElapsed()) / 1e9, 0};
}

Run runCopier(const QString& source, const QString& folder) {
    StoreCopier copier;
    bool ok = false;
    const Run run = timedWithLoop([&](auto done) {
        // Connected before the enqueue so that the finish cannot be missed. With the copier as
        // context, a signal emitted on another thread is delivered through this thread's loop.
        // `done` is captured by value because the parameter ends with the outer lambda, before the
        // loop runs.
        QObject::connect(&copier, &StoreCopier::copyFinished, &copier,
                         [&ok, done](const CopyOutcome& outcome) {
                             ok = outcome.copied();
                             done();
                         });
        copier.enqueue({{source, folder, QStringLiteral("copied.bin")}});
    });
    if (!ok)
        std::fputs("copier reported a failed copy\n", stderr);
    return run;
}

// Gives the gap the timer shows with no copy running, the baseline for reading the copier's stall.
Run runIdle(double seconds) {
    return timedWithLoop(
        [seconds](auto done) { QTimer::singleShot(static_cast<int>(seconds * 1000), done); });
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QString dir = QDir::currentPath();
    qint64 mib = 1024;
    int rounds = 3;
    const QStringList args = QCoreApplication::arguments();
    // Options are read in pairs, so a last option without a value is ignored, and an unknown one
    // is skipped together with its value.
    for (qsizetype i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--dir"))
            dir = args[i + 1];
        else if (args[i] == QLatin1String("--mib"))
            mib = args[i + 1].toLongLong();
        else if (args[i] == QLatin1String("--rounds"))
            rounds = args[i + 1].toInt();
    }

    // Created inside `dir` so that the source and both copies share the disk under test; the
    // destructor removes it with its contents.
    QTemporaryDir work(dir + QStringLiteral("/ledgewin-bench-XXXXXX"));
    if (!work.isValid())
        return 1;
    const QString source = work.filePath(QStringLiteral("source.bin"));
    const QString store = work.filePath(QStringLiteral("lwTemp"));
    QDir().mkpath(store);
    if (!makeSource(source, mib)) {
        std::fputs("cannot write the source file\n", stderr);
        return 1;
    }

    // Alternate the order so neither side always meets the other's write-back.
    double bestCp = 1e99;
    double bestCopier = 1e99;
    qint64 worstStall = 0;
    for (int r = 0; r < rounds; ++r) {
        for (int side = 0; side < 2; ++side) {
            const bool cpFirst = (r % 2) == 0;
            // Round 0 runs cp then the copier, round 1 the copier then cp, round 2 as round 0.
            if ((side == 0) == cpFirst) {
                bestCp = std::min(bestCp, runCp(source, work.filePath(QStringLiteral("cp.bin"))).seconds);
                // Removed so that the next round creates the file afresh instead of overwriting
                // it.
                QFile::remove(work.filePath(QStringLiteral("cp.bin")));
            } else {
                const Run run = runCopier(source, store);
                bestCopier = std::min(bestCopier, run.seconds);
                // Times keep the best round, but the stall keeps the worst, since one long freeze
                // in any round matters.
                worstStall = std::max(worstStall, run.maxStallMs);
                QFile::remove(store + QStringLiteral("/copied.bin"));
            }
        }
    }
    const Run idle = runIdle(1.0);

    const double cpRate = static_cast<double>(mib) / bestCp;
    const double copierRate = static_cast<double>(mib) / bestCopier;
    std::printf("copy of a %lld MiB file in %s, best of %d rounds\n\n", static_cast<long long>(mib),
                qPrintable(dir), rounds);
    std::printf("| measure                          | value        | target   |\n");
    std::printf("|----------------------------------|--------------|----------|\n");
    std::printf("| cp throughput                    | %6.0f MiB/s |          |\n", cpRate);
    std::printf("| copier throughput                | %6.0f MiB/s |          |\n", copierRate);
    // The size cancels out, leaving cp's time over the copier's: 2.0 s against 2.5 s gives 0.80.
    // The targets are only printed; missing one does not change the exit code.
    std::printf("| throughput ratio copier / cp     | %12.2f | >= 0.90  |\n", copierRate / cpRate);
    std::printf("| longest event-loop stall in copy | %9lld ms | < 50 ms  |\n",
                static_cast<long long>(worstStall));
    std::printf("| longest stall, idle loop         | %9lld ms |          |\n",
                static_cast<long long>(idle.maxStallMs));
    return 0;
}
