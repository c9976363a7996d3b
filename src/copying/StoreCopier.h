// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once

#include "copying/CopyOutcome.h"
#include "copying/CopyTurns.h"
#include "copying/SafeCopy.h"

#include <QList>
#include <QObject>
#include <QThreadPool>
#include <QTimer>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

class QProgressBar;
class QWidget;

// Runs the copies of dropped and pasted files off the GUI thread, in the order they were queued, so that
// a large file never freezes the bar and the drop returns to its source at once. Small files are copied
// side by side on a few threads (CopyTurns); names, replacements and outcomes still follow the queue. While
// copies are queued or running the copier is busy (the bar counts that as activity); a copy that takes longer
// than kProgressDelayMs shows its progress until it ends. How each copy ended is signalled (copyFinished)
// for the user to be told.
class StoreCopier final : public QObject {
    Q_OBJECT
public:
    using CopyFunction =
        std::function<CopyOutcome(const CopyRequest&, const CopyProgress&, const std::atomic_bool*)>;

    static constexpr int kProgressDelayMs = 500;

    explicit StoreCopier(QObject* parent = nullptr);
    // copy replaces the real file copy (none: the real one); tests use it to hold a copy open as long as
    // they need. Such a copy runs alone: the next one starts when it has ended.
    StoreCopier(CopyFunction copy, QObject* parent);
    // Cancels a running copy (its temporary file is removed) and drops the queued ones.
    ~StoreCopier() override;

    void enqueue(const QList<CopyRequest>& copies);
    // Removes, on the copies' thread and before any copy queued later, what a killed bar's copies left
    // in folder (removeCopyLeftovers). Only while this bar holds the one-bar lock. Not busy meanwhile.
    void removeLeftovers(const QString& folder);

    bool busy() const { return m_pending > 0; }
    bool progressVisible() const { return m_progressVisible; }
    int progressPercent() const { return m_percent; }

    // A small bar, hidden while no copy shows progress, that follows the signals below.
    QProgressBar* createProgressBar(QWidget* parent);

Q_SIGNALS:
    void busyChanged(bool busy);
    void progressVisibleChanged(bool visible);
    void progressChanged(int percent);
    void copyFinished(const CopyOutcome& outcome);

private:
    // What the worker threads tell the GUI thread.
    struct Report {
        enum class Kind { Started, Progress, Finished };
        Kind kind = Kind::Started;
        int percent = 0;
        quint64 place = 0;   // when finished: the copy's place in the order of the queue
        CopyOutcome outcome; // when finished
    };

    // Worker threads: queues the report for onReport() on the GUI thread. Reports that come while
    // earlier ones wait go with them: one wake of the GUI thread for many small copies, not one each.
    void report(Report report);
    void takeReports(); // GUI thread: hands the waiting reports to onReport(), in the order they came
    void onReport(Report& report);
    void onStarted();
    void onProgress(int percent);
    // Copies may end out of order; they are told in the order of the queue.
    void onFinished(quint64 place, CopyOutcome& outcome);
    void tellFinished(const CopyOutcome& outcome);
    void setProgressVisible(bool visible);

    using TurnCopy = std::function<CopyOutcome(const CopyRequest&, const CopyProgress&,
                                               const std::atomic_bool*, CopyTurn*)>;
    void runCopy(const CopyRequest& request, CopyTurns::Number number, quint64 place, bool first);

    bool m_standIn = false; // the copy is a stand-in: it runs alone
    TurnCopy m_copy;
    CopyTurns m_turns;
    QThreadPool m_pool;
    std::atomic_bool m_cancel{false};
    std::mutex m_reportsMutex;
    std::vector<Report> m_reports;               // waiting for takeReports()
    quint64 m_queued = 0;                        // copies queued so far
    quint64 m_told = 0;                          // copies told so far
    std::map<quint64, CopyOutcome> m_endedEarly; // by place: waiting for an earlier copy to be told
    int m_pending = 0;
    int m_percent = 0;
    bool m_progressVisible = false;
    QTimer m_progressDelay;
};
