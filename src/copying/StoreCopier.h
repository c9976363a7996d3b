// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once

#include "copying/CopyOutcome.h"
#include "copying/SafeCopy.h"

#include <QList>
#include <QObject>
#include <QThreadPool>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>

class QProgressBar;
class QWidget;

// Runs the copies of dropped and pasted files off the GUI thread, one at a time in the order they were
// queued, so that a large file never freezes the bar and the drop returns to its source at once. While copies
// are queued or running the copier is busy (the bar counts that as activity); a copy that takes longer
// than kProgressDelayMs shows its progress until it ends. How each copy ended is signalled (copyFinished)
// for the user to be told.
class StoreCopier final : public QObject {
    Q_OBJECT
public:
    using CopyFunction =
        std::function<CopyOutcome(const CopyRequest&, const CopyProgress&, const std::atomic_bool*)>;

    static constexpr int kProgressDelayMs = 500;

    explicit StoreCopier(QObject* parent = nullptr);
    // copy replaces the real file copy; tests use it to hold a copy open as long as they need.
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
    // What the worker thread tells the GUI thread.
    struct Report {
        enum class Kind { Started, Progress, Finished };
        Kind kind = Kind::Started;
        int percent = 0;
        CopyOutcome outcome; // when finished
    };

    void report(Report report); // worker thread: onReport() on the GUI thread
    void onReport(const Report& report);
    void onStarted();
    void onProgress(int percent);
    void onFinished(const CopyOutcome& outcome);
    void setProgressVisible(bool visible);

    CopyFunction m_copy;
    QThreadPool m_pool;
    std::atomic_bool m_cancel{false};
    int m_pending = 0;
    int m_percent = 0;
    bool m_progressVisible = false;
    QTimer m_progressDelay;
};
