// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// How the file view of the store folder lists a large folder and follows a new file: time to the first
// rows and to the whole list, the event loop's longest stall meanwhile, a new file's time to its row
// and the stall that costs, and the resident memory each listed file adds. Floors: `ls -1` on the same
// folder (process start included) and the bytes of the names themselves.
//
// Usage: store_listing FILES [RUNS]

#include "BenchSupport.h"
#include "fileview/ShellListView.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <malloc.h>

namespace {

bool touch(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList args = app.arguments();
    const int files = args.size() > 1 ? args[1].toInt() : 10000;
    const int runs = args.size() > 2 ? args[2].toInt() : 5;
    if (files <= 0 || runs <= 0)
        return 1;

    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/ledgewin-bench-store-XXXXXX"));
    if (!dir.isValid())
        return 1;
    qint64 nameBytes = 0;
    for (int i = 0; i < files; ++i) {
        const QString name = QStringLiteral("file%1.txt").arg(i);
        nameBytes += name.size();
        if (!touch(dir.filePath(name)))
            return 1;
    }
    out << "# store_listing: " << files << " files, " << runs << " runs, load average "
        << bench::loadAverage() << "\n";

    bench::Figures ls{QStringLiteral("ls -1 on %1 files").arg(files), QStringLiteral("ms")};
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer clock;
        clock.start();
        QProcess proc;
        proc.setStandardOutputFile(QProcess::nullDevice());
        proc.start(QStringLiteral("ls"), {QStringLiteral("-1"), dir.path()});
        const bool done = proc.waitForFinished() && proc.exitCode() == 0;
        ls.runs.push_back(done ? double(clock.nsecsElapsed()) / 1e6 : -1);
    }

    const bool big = files > 20000;
    bench::Figures first{QStringLiteral("first rows, %1 files").arg(files), QStringLiteral("ms")};
    first.target = big ? 1000 : 300;
    bench::Figures whole{QStringLiteral("whole list, %1 files").arg(files), QStringLiteral("ms")};
    whole.target = big ? 5000 : 1000;
    whole.floor = ls.possible() ? ls.median() : NAN;
    bench::Figures stall{QStringLiteral("longest GUI stall while listing %1").arg(files),
                         QStringLiteral("ms")};
    stall.target = 100;
    bench::Figures memory{QStringLiteral("memory per listed file, %1 files").arg(files), QStringLiteral("B")};
    memory.floor = double(nameBytes) / files;
    memory.target = 400;
    for (int run = 0; run < runs; ++run) {
        malloc_trim(0);
        const qint64 before = bench::residentBytes();
        auto view = std::make_unique<ShellListView>();
        view->resize(600, 100);
        bench::StallWatch watch;
        QElapsedTimer clock;
        clock.start();
        view->setRoot(dir.path());
        view->show();
        first.runs.push_back(bench::waitUntil(clock, [&] { return view->listedCount() > 0; }));
        whole.runs.push_back(bench::waitUntil(clock, [&] { return view->listedCount() == files; }));
        stall.runs.push_back(watch.longestMs());
        malloc_trim(0);
        const qint64 after = bench::residentBytes();
        // A view that listed the files and took no memory for them was not measured.
        memory.runs.push_back(before < 0 || after <= before ? -1 : double(after - before) / files);
    }

    bench::Figures appear{QStringLiteral("new file shown, %1 files").arg(files), QStringLiteral("ms")};
    appear.target = 100;
    bench::Figures changeStall{QStringLiteral("longest GUI stall for a new file, %1").arg(files),
                               QStringLiteral("ms")};
    changeStall.target = 50;
    {
        ShellListView view;
        view.resize(600, 100);
        view.setRoot(dir.path());
        view.show();
        QElapsedTimer settle;
        settle.start();
        if (bench::waitUntil(settle, [&] { return view.listedCount() == files; }) < 0)
            return 2;
        for (int run = 0; run < runs; ++run) {
            const int before = view.listedCount();
            bench::StallWatch watch;
            QElapsedTimer clock;
            clock.start();
            touch(dir.filePath(QStringLiteral("new%1.txt").arg(run)));
            appear.runs.push_back(bench::waitUntil(clock, [&] { return view.listedCount() == before + 1; }));
            changeStall.runs.push_back(watch.longestMs());
        }
    }

    bool met = true;
    for (const bench::Figures* f : {&ls, &first, &whole, &stall, &appear, &changeStall, &memory})
        met = bench::report(out, *f) && met;
    out.flush();
    return met ? 0 : 2;
}
