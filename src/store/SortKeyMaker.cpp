#include "store/SortKeyMaker.h"

#include "store/NameCollation.h"

namespace {

// Names handed over at a time: few enough wake-ups, and the thread starts early.
constexpr qsizetype kChunk = 1024;

} // namespace

SortKeyMaker::SortKeyMaker()
    : m_thread([this] { run(); }) {}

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
    if (wake)
        m_wake.notify_one();
}

std::vector<QCollatorSortKey> SortKeyMaker::finish() {
    {
        const std::lock_guard lock(m_mutex);
        m_finishing = true;
    }
    m_wake.notify_one();
    m_thread.join();
    return std::move(m_keys);
}

void SortKeyMaker::run() {
    // A collator of its own: one ICU collator is not to be used by two threads at once.
    const QCollator collator = naturalNameCollator();
    for (;;) {
        QStringList names;
        bool last = false;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_finishing || m_waiting.size() >= kChunk; });
            names.swap(m_waiting);
            last = m_finishing;
        }
        for (const QString& name : std::as_const(names))
            m_keys.push_back(collator.sortKey(name));
        if (last)
            return;
    }
}
