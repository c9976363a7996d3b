// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "copying/StoreCopier.h"

#include "store/StoreFolder.h"

#include <QProgressBar>
#include <QRunnable>

StoreCopier::StoreCopier(QObject* parent)
    : StoreCopier([](const CopyRequest& r, const CopyProgress& progress,
                     const std::atomic_bool* cancel) { return copyIntoFolder(r, progress, cancel); },
                  parent) {}

StoreCopier::StoreCopier(CopyFunction copy, QObject* parent)
    : QObject(parent)
    , m_copy(std::move(copy)) {
    // One worker thread: copies run one at a time, in the order of the drops.
    m_pool.setMaxThreadCount(1);
    m_progressDelay.setSingleShot(true);
    m_progressDelay.setInterval(kProgressDelayMs);
    connect(&m_progressDelay, &QTimer::timeout, this, [this] { setProgressVisible(true); });
}

StoreCopier::~StoreCopier() {
    m_pool.clear();
    m_cancel.store(true);
    // Reports the worker posts meanwhile are dropped with this object's queued calls.
    m_pool.waitForDone();
}

void StoreCopier::enqueue(const QList<CopyRequest>& copies) {
    for (const CopyRequest& request : copies) {
        ++m_pending;
        // Only the first copy of a busy stretch tells that it started: each later one starts as the one
        // before it finishes (one worker, in order), which onFinished() takes as its start. A drop of
        // many small files then costs one report a file, not three.
        const bool first = m_pending == 1;
        if (first)
            Q_EMIT busyChanged(true);
        m_pool.start(QRunnable::create([this, request, first] {
            if (first)
                report(Report{Report::Kind::Started, 0, {}});
            int lastPercent = -1;
            const CopyProgress progress = [this, &lastPercent](qint64 done, qint64 total) {
                // The end is told by the report of the finished copy, right after.
                if (total <= 0 || done >= total)
                    return;
                const int percent = static_cast<int>(done * 100 / total);
                // Only changes are posted: the GUI thread gets at most a hundred of them per file.
                if (percent != lastPercent) {
                    lastPercent = percent;
                    report(Report{Report::Kind::Progress, percent, {}});
                }
            };
            report(Report{Report::Kind::Finished, 100, m_copy(request, progress, &m_cancel)});
        }));
    }
}

void StoreCopier::report(Report report) {
    QMetaObject::invokeMethod(
        this, [this, report = std::move(report)] { onReport(report); }, Qt::QueuedConnection);
}

void StoreCopier::removeLeftovers(const QString& folder) {
    // On the one worker, so that no copy of this bar has a temporary entry while it runs.
    m_pool.start(QRunnable::create([folder] { removeCopyLeftovers(folder); }));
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

void StoreCopier::onReport(const Report& report) {
    switch (report.kind) {
    case Report::Kind::Started:
        onStarted();
        break;
    case Report::Kind::Progress:
        onProgress(report.percent);
        break;
    case Report::Kind::Finished:
        onFinished(report.outcome);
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

void StoreCopier::onFinished(const CopyOutcome& outcome) {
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
