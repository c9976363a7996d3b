// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// How long the store folder's rows take on Windows to list a folder of many files: from setRootPath to
// every row present with its size. Floor: one FindFirstFileExW search of the same folder in the same
// process, which already hands over each entry's name, size, time and attributes. The files are of
// 0 to 63 bytes and the listed sizes are summed against what was written, so a listing that skips the
// facts cannot pass for a fast one.
//
// Usage: folder_listing FILES [RUNS]

#include "../store/BenchSupport.h"
#include "listing/StoreFolderModel.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <windows.h>

#include <memory>
#include <string>

namespace {

// The search alone: every entry's name and size, as the listing gets them.
double searchMs(const QString& folder, int files, qint64 bytes) {
    QElapsedTimer clock;
    clock.start();
    const std::wstring pattern = QDir::toNativeSeparators(folder + QStringLiteral("/*")).toStdWString();
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch,
                                           nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (search == INVALID_HANDLE_VALUE)
        return -1;
    int seen = 0;
    qint64 sum = 0;
    do {
        if (found.cFileName[0] == L'.')
            continue;
        ++seen;
        sum += (qint64(found.nFileSizeHigh) << 32) | found.nFileSizeLow;
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return seen == files && sum == bytes ? double(clock.nsecsElapsed()) / 1e6 : -1;
}

qint64 listedBytes(const StoreFolderModel& model) {
    qint64 sum = 0;
    for (int row = 0; row < model.rowCount(); ++row)
        sum += model.size(model.index(row, 0));
    return sum;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList args = app.arguments();
    const int files = args.size() > 1 ? args[1].toInt() : 10000;
    const int runs = args.size() > 2 ? args[2].toInt() : 5;
    if (files <= 0 || runs <= 0)
        return 1;

    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/ledgewin-bench-winlisting-XXXXXX"));
    if (!dir.isValid())
        return 1;
    qint64 bytes = 0;
    for (int i = 0; i < files; ++i) {
        QFile file(dir.filePath(QStringLiteral("file%1.txt").arg(i)));
        const QByteArray data(i % 64, 'x');
        if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
            return 1;
        bytes += data.size();
    }
    out << "# folder_listing: " << files << " files, " << runs << " runs, load average "
        << bench::loadAverage() << "\n";

    bench::Figures floor{QStringLiteral("FindFirstFileExW search of %1 files").arg(files),
                         QStringLiteral("ms")};
    bench::Figures whole{QStringLiteral("store rows, %1 files, Windows").arg(files), QStringLiteral("ms")};
    for (int run = 0; run < runs; ++run) {
        floor.runs.push_back(searchMs(dir.path(), files, bytes));
        auto model = std::make_unique<StoreFolderModel>();
        QElapsedTimer clock;
        clock.start();
        model->setRootPath(dir.path());
        const double ms = bench::waitUntil(clock, [&] { return model->rowCount() == files; });
        // Rows without their sizes were not listed.
        whole.runs.push_back(listedBytes(*model) == bytes ? ms : -1);
    }
    whole.floor = floor.possible() ? floor.median() : NAN;
    // The rows cost more than the search (sorting, the model, opening the empty files): 3.2x-5.0x the
    // search in four whole runs of one build; 6x carries that spread.
    whole.target = 6 * whole.floor;

    bool met = true;
    for (const bench::Figures* f : {&floor, &whole})
        met = bench::report(out, *f) && met;
    out.flush();
    return met ? 0 : 2;
}
