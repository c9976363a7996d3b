// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// What the store benchmarks share: the loop's longest stall, resident memory, figures with their
// median and range, and the table row every benchmark prints.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace bench {

// Resident memory of this process in bytes, or -1 when /proc cannot tell.
inline qint64 residentBytes() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    bool ok = false;
    const qint64 pages = fields.size() > 1 ? fields[1].toLongLong(&ok) : -1;
    return ok ? pages * 4096 : -1;
}

inline QString loadAverage() {
    QFile file(QStringLiteral("/proc/loadavg"));
    return file.open(QIODevice::ReadOnly)
               ? QString::fromLatin1(file.readAll()).section(QLatin1Char(' '), 0, 2)
               : QStringLiteral("unknown");
}

// Watches the event loop while it lives: a 1 ms timer notes the longest time between two of its turns.
class StallWatch final {
public:
    StallWatch() {
        m_timer.setInterval(1);
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { turn(); });
        m_clock.start();
        m_last = 0;
        m_timer.start();
    }
    // Counts the time since the last turn too (a stall still going on when the measure ends).
    double longestMs() {
        turn();
        return double(m_longest) / 1e6;
    }

private:
    void turn() {
        const qint64 now = m_clock.nsecsElapsed();
        m_longest = std::max(m_longest, now - m_last);
        m_last = now;
    }
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};

// Runs the event loop until done() holds; the milliseconds since clock started, or -1 after giveUpMs.
inline double waitUntil(const QElapsedTimer& clock, const std::function<bool()>& done,
                        qint64 giveUpMs = 120000) {
    while (!done()) {
        if (clock.elapsed() > giveUpMs)
            return -1;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    }
    return double(clock.nsecsElapsed()) / 1e6;
}

struct Figures {
    Figures(QString measureName, QString unitName)
        : measure(std::move(measureName))
        , unit(std::move(unitName)) {}

    QString measure;
    QString unit;
    std::vector<double> runs;
    double floor = NAN; // NAN: no floor for this measure
    double target = NAN;
    bool lowerIsBetter = true;

    // A figure that cannot be (negative, not a number) means the measuring failed.
    bool possible() const {
        return !runs.empty() &&
               std::all_of(runs.begin(), runs.end(), [](double v) { return std::isfinite(v) && v >= 0; });
    }
    double median() const {
        std::vector<double> v = runs;
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    }
    bool met() const { return possible() && (std::isnan(target) || median() <= target); }
};

// Prints the raw figures, then the table row "measure | Ledgewin | floor | ratio | target | met".
// Returns whether the figures were possible and the target met.
// The rows say where they were measured: in the process, offscreen, below what the screen shows (the
// screen's figures come from bench/fileview and bench/largedrops).
inline bool report(QTextStream& out, const Figures& f) {
    const QString where = QStringLiteral(" (in-process, offscreen)");
    const auto number = [](double v) { return QString::number(v, 'f', v < 10 ? 2 : 1); };
    QStringList raw;
    for (double v : f.runs)
        raw << number(v);
    out << "# " << f.measure << " (" << f.unit << "): runs " << raw.join(QLatin1Char(' '));
    if (!f.possible()) {
        out << " -- not measured\n";
        out << "| " << f.measure << where << " | not measured | - | - | - | no |\n";
        return false;
    }
    const auto [lo, hi] = std::minmax_element(f.runs.begin(), f.runs.end());
    out << ", median " << number(f.median()) << ", range " << number(*lo) << "-" << number(*hi) << "\n";
    const QString floor =
        std::isnan(f.floor) ? QStringLiteral("-") : number(f.floor) + QLatin1Char(' ') + f.unit;
    const QString ratio =
        std::isnan(f.floor) || f.floor <= 0 ? QStringLiteral("-") : number(f.median() / f.floor);
    const QString target = std::isnan(f.target)
                               ? QStringLiteral("-")
                               : QStringLiteral("<= ") + number(f.target) + QLatin1Char(' ') + f.unit;
    out << "| " << f.measure << where << " | " << number(f.median()) << ' ' << f.unit << " | " << floor
        << " | " << ratio << " | " << target << " | " << (f.met() ? "yes" : "no") << " |\n";
    return f.met();
}

} // namespace bench
