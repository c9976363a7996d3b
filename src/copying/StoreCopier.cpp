// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "copying/StoreCopier.h"

#include "store/StoreFolder.h"

#include <QProgressBar>
#include <QRunnable>
#include <QThread>

#include <algorithm>

namespace {

// Copies of small files side by side: as many threads as the cores, up to eight, and two even on one
// core, where one copy's wait for the disk is the other's time to run. A copy of a small file waits
// mostly in the kernel (the store folder's lock, the disk): a drop of 1,000 files of 4 KiB on 8 cores
// took 33.5 ms with four threads, 27.6-30 ms with six and 23.1-29.2 ms with eight.
int copyThreads() {
    return std::clamp(QThread::idealThreadCount(), 2, 8);
}

// A copy's turn among the others, for copyIntoFolder.
class NumberedTurn final : public CopyTurn {
public:
    NumberedTurn(CopyTurns& turns, CopyTurns::Number number)
        : m_turns(turns)
        , m_number(number) {}
    void awaitEarlier() override { m_turns.waitForEarlier(m_number); }
    void awaitName() override { m_turns.waitForName(m_number); }

private:
    CopyTurns& m_turns;
    CopyTurns::Number m_number;
};

using TurnCopy =
    std::function<CopyOutcome(const CopyRequest&, const CopyProgress&, const std::atomic_bool*, CopyTurn*)>;

// The copy a StoreCopier runs: the real one, which takes turns, or a stand-in, which runs alone.
TurnCopy turnCopy(StoreCopier::CopyFunction copy) {
    if (!copy)
        return [](const CopyRequest& request, const CopyProgress& progress, const std::atomic_bool* cancel,
                  CopyTurn* turn) { return copyIntoFolder(request, progress, cancel, turn); };
    return [copy = std::move(copy)](const CopyRequest& request, const CopyProgress& progress,
                                    const std::atomic_bool* cancel,
                                    CopyTurn*) { return copy(request, progress, cancel); };
}

} // namespace

StoreCopier::StoreCopier(QObject* parent)
    : StoreCopier(CopyFunction(), parent) {}

StoreCopier::StoreCopier(CopyFunction copy, QObject* parent)
    : QObject(parent)
    , m_standIn(bool(copy))
    , m_copy(turnCopy(std::move(copy))) {
    m_pool.setMaxThreadCount(copyThreads());
    m_progressDelay.setSingleShot(true);
    m_progressDelay.setInterval(kProgressDelayMs);
    connect(&m_progressDelay, &QTimer::timeout, this, [this] { setProgressVisible(true); });
}

StoreCopier::~StoreCopier() {
    // The copies not started yet come last in the order, so every started one can still end in turn.
    m_pool.clear();
    m_cancel.store(true);
    // Reports the workers post meanwhile are dropped with this object's queued calls.
    m_pool.waitForDone();
}

void StoreCopier::enqueue(const QList<CopyRequest>& copies) {
    for (const CopyRequest& request : copies) {
        ++m_pending;
        // Only the first copy of a busy stretch tells that it started: each later one is taken to start
        // as the one before it is told (onFinished()). A drop of many small files then costs one report
        // a file, not three.
        const bool first = m_pending == 1;
        if (first)
            Q_EMIT busyChanged(true);
        const CopyTurns::Number number = m_standIn ? m_turns.queueAlone() : m_turns.queue(request.name);
        m_pool.start(QRunnable::create(
            [this, request, number, place = m_queued++, first] { runCopy(request, number, place, first); }));
    }
}

void StoreCopier::runCopy(const CopyRequest& request, CopyTurns::Number number, quint64 place, bool first) {
    m_turns.waitToStart(number);
    if (m_cancel.load()) {
        m_turns.end(number); // queued when the copier went: dropped, as those not started
        return;
    }
    if (first)
        report(Report{Report::Kind::Started, 0, 0, {}});
    int lastPercent = -1;
    const CopyProgress progress = [this, number, &lastPercent](qint64 done, qint64 total) {
        // The end is told by the report of the finished copy; only the oldest copy's progress shows.
        if (total <= 0 || done >= total || !m_turns.isOldest(number))
            return;
        const int percent = static_cast<int>(done * 100 / total);
        // Only changes are posted: the GUI thread gets at most a hundred of them per file.
        if (percent != lastPercent) {
            lastPercent = percent;
            report(Report{Report::Kind::Progress, percent, 0, {}});
        }
    };
    NumberedTurn turn(m_turns, number);
    CopyOutcome outcome = m_copy(request, progress, &m_cancel, &turn);
    report(Report{Report::Kind::Finished, 100, place, std::move(outcome)});
    m_turns.end(number);
}

void StoreCopier::report(Report report) {
    {
        const std::lock_guard lock(m_reportsMutex);
        m_reports.push_back(std::move(report));
        if (m_reports.size() > 1)
            return; // a takeReports() call is on its way
    }
    QMetaObject::invokeMethod(this, &StoreCopier::takeReports, Qt::QueuedConnection);
}

void StoreCopier::takeReports() {
    std::vector<Report> reports;
    {
        const std::lock_guard lock(m_reportsMutex);
        reports.swap(m_reports);
    }
    for (Report& report : reports)
        onReport(report);
}

void StoreCopier::removeLeftovers(const QString& folder) {
    // Alone: no copy of this bar has a temporary entry while it runs.
    m_pool.start(QRunnable::create([this, folder, number = m_turns.queueAlone()] {
        m_turns.waitToStart(number);
        removeCopyLeftovers(folder);
        m_turns.end(number);
    }));
}

QProgressBar* StoreCopier::createProgressBar(QWidget* parent) {
    auto* bar = new QProgressBar(parent);
    bar->setObjectName(QStringLiteral("CopyProgress"));
    bar->setRange(0, 100);
    bar->setValue(m_percent);
    bar->setVisible(m_progressVisible);
    connect(this, &StoreCopier::progressChanged, bar, &QProgressBar::setValue);
    connect(this, &StoreCopier::progressVisibleChanged, bar, &QProgressBar::setVisible);
    return bar;
}

void StoreCopier::onReport(Report& report) {
    switch (report.kind) {
    case Report::Kind::Started:
        onStarted();
        break;
    case Report::Kind::Progress:
        onProgress(report.percent);
        break;
    case Report::Kind::Finished:
        onFinished(report.place, report.outcome);
        break;
    }
}

void StoreCopier::onStarted() {
    onProgress(0);
    m_progressDelay.start();
}

void StoreCopier::onProgress(int percent) {
    if (percent == m_percent)
        return;
    m_percent = percent;
    Q_EMIT progressChanged(percent);
}

void StoreCopier::onFinished(quint64 place, CopyOutcome& outcome) {
    if (place != m_told) {
        m_endedEarly.emplace(place, std::move(outcome));
        return;
    }
    tellFinished(outcome);
    for (auto next = m_endedEarly.begin(); next != m_endedEarly.end() && next->first == m_told;
         next = m_endedEarly.erase(next))
        tellFinished(next->second);
}

void StoreCopier::tellFinished(const CopyOutcome& outcome) {
    ++m_told;
    m_progressDelay.stop();
    setProgressVisible(false);
    --m_pending;
    Q_EMIT copyFinished(outcome);
    if (m_pending == 0)
        Q_EMIT busyChanged(false);
    else
        onStarted(); // the next queued copy runs now
}

void StoreCopier::setProgressVisible(bool visible) {
    if (visible == m_progressVisible)
        return;
    m_progressVisible = visible;
    Q_EMIT progressVisibleChanged(visible);
}
