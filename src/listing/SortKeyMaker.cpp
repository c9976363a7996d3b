// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "listing/SortKeyMaker.h"

#include "listing/NameCollation.h"

namespace {

// Names handed over at a time: few enough wake-ups, and the thread starts early.
constexpr qsizetype kChunk = 1024;

} // namespace

SortKeyMaker::SortKeyMaker() = default;

SortKeyMaker::~SortKeyMaker() {
    if (m_thread.joinable())
        finish();
}

void SortKeyMaker::add(const QString& name) {
    bool wake = false;
    {
        const std::lock_guard lock(m_mutex);
        m_waiting.append(name);
        wake = m_waiting.size() == kChunk;
    }
    if (!wake)
        return;
    // The first full chunk starts the thread: a folder of fewer names is keyed by finish() alone.
    if (m_thread.joinable())
        m_wake.notify_one();
    else
        m_thread = std::thread([this] { run(); });
}

std::vector<QCollatorSortKey> SortKeyMaker::finish() {
    if (!m_thread.joinable()) {
        keyAll(NameCollation(), m_waiting);
        m_waiting.clear();
        return std::move(m_keys);
    }
    {
        const std::lock_guard lock(m_mutex);
        m_finishing = true;
    }
    m_wake.notify_one();
    m_thread.join();
    return std::move(m_keys);
}

void SortKeyMaker::keyAll(const NameCollation& collation, const QStringList& names) {
    for (const QString& name : names)
        m_keys.push_back(collation.sortKey(name));
}

void SortKeyMaker::run() {
    // A collator of its own: one ICU collator is not to be used by two threads at once.
    const NameCollation collation;
    for (;;) {
        QStringList names;
        bool last = false;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_finishing || m_waiting.size() >= kChunk; });
            names.swap(m_waiting);
            last = m_finishing;
        }
        keyAll(collation, names);
        if (last)
            return;
    }
}
