// How fast the file view of the store folder lists a large folder and follows a new file, beside `ls`
// on the same folder. Prints the median of five runs of each.

#include "store/ShellListView.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

constexpr int kFiles = 10000;
constexpr int kRuns = 5;
constexpr qint64 kGiveUpMs = 60000;

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Runs the event loop until done() holds; returns the milliseconds since timer started, or -1.
double waitUntil(const QElapsedTimer& timer, const std::function<bool()>& done) {
    while (!done()) {
        if (timer.elapsed() > kGiveUpMs)
            return -1;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    }
    return double(timer.nsecsElapsed()) / 1e6;
}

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

    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    for (int i = 0; i < kFiles; ++i) {
        if (!touch(dir.filePath(QStringLiteral("file%1.txt").arg(i))))
            return 1;
    }

    std::vector<double> ls;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        QProcess proc;
        proc.setStandardOutputFile(QProcess::nullDevice());
        proc.start(QStringLiteral("ls"), {QStringLiteral("-1"), dir.path()});
        proc.waitForFinished();
        ls.push_back(double(timer.nsecsElapsed()) / 1e6);
    }

    std::vector<double> listing;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        ShellListView view;
        view.resize(600, 100);
        view.setRoot(dir.path());
        view.show();
        const double ms = waitUntil(timer, [&] { return view.listedCount() == kFiles; });
        view.repaint();
        listing.push_back(ms < 0 ? ms : double(timer.nsecsElapsed()) / 1e6);
    }

    std::vector<double> appear;
    {
        ShellListView view;
        view.resize(600, 100);
        view.setRoot(dir.path());
        view.show();
        QElapsedTimer settle;
        settle.start();
        waitUntil(settle, [&] { return view.listedCount() == kFiles; });
        for (int run = 0; run < kRuns; ++run) {
            const int before = view.listedCount();
            QElapsedTimer timer;
            timer.start();
            touch(dir.filePath(QStringLiteral("new%1.txt").arg(run)));
            appear.push_back(waitUntil(timer, [&] { return view.listedCount() == before + 1; }));
        }
    }

    out << "store_listing: " << kFiles << " files, median of " << kRuns << " runs\n";
    out << QStringLiteral("%1 %2 %3\n")
               .arg(QStringLiteral("measure"), -34)
               .arg(QStringLiteral("median ms"), 10)
               .arg(QStringLiteral("target ms"), 10);
    const auto row = [&](const QString& name, double ms, const QString& target) {
        out << QStringLiteral("%1 %2 %3\n").arg(name, -34).arg(ms, 10, 'f', 1).arg(target, 10);
    };
    row(QStringLiteral("ls -1 (process start included)"), median(ls), QStringLiteral("-"));
    row(QStringLiteral("view created to all listed"), median(listing), QStringLiteral("1000"));
    row(QStringLiteral("file created to shown"), median(appear), QStringLiteral("200"));
    out.flush();
    const bool met =
        median(listing) >= 0 && median(listing) < 1000 && median(appear) >= 0 && median(appear) < 200;
    return met ? 0 : 2;
}
