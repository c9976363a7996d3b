// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// Works out the natural-order sort keys of names on a thread of its own while the caller is still
// reading the names: a folder of 100,000 names is read and keyed at the same time instead of one after
// the other (each takes about as long). A folder of fewer names than one hand-over is keyed on the
// caller's thread, with no thread started.

#include "listing/NameCollation.h"

#include <QCollator>
#include <QString>
#include <QStringList>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

class SortKeyMaker final {
public:
    SortKeyMaker();
    ~SortKeyMaker();
    SortKeyMaker(const SortKeyMaker&) = delete;
    SortKeyMaker& operator=(const SortKeyMaker&) = delete;

    void add(const QString& name);
    // The keys of every name added, in the order added. Call once.
    std::vector<QCollatorSortKey> finish();

private:
    void run();
    void keyAll(const NameCollation& collation, const QStringList& names);

    std::mutex m_mutex;
    std::condition_variable m_wake;
    QStringList m_waiting; // added, not yet taken by the thread
    bool m_finishing = false;
    std::vector<QCollatorSortKey> m_keys; // the thread's until it ends
    std::thread m_thread;                 // started by the first full hand-over
};
