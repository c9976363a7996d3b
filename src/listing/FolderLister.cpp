// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "listing/FolderLister.h"

#include "listing/NameCollation.h"
#include "listing/SortKeyMaker.h"
#include "platform/NativeName.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>
#include <QThread>

#include <algorithm>
#include <numeric>

namespace {

bool hidden(const char* name) {
    return name[0] == '.';
}

bool nameLess(const NameCollation& collation, const QString& left, const QString& right) {
    const int c = collation.compare(left, right);
    return c != 0 ? c < 0 : left < right;
}

ListedFile listed(const QString& name, const platform::FileFacts& facts) {
    return ListedFile{name, facts.size, facts.modifiedMs, facts.folder};
}

// The object whose queued calls run in the receiver's thread.
std::unique_ptr<QObject> relayIn(QThread* thread) {
    auto relay = std::make_unique<QObject>();
    relay->moveToThread(thread);
    return relay;
}

} // namespace

FolderLister::FolderLister(QObject* receiver, Deliver deliver, std::unique_ptr<platform::FolderWatch> watch)
    : m_watch(std::move(watch))
    , m_receiver(receiver)
    , m_deliver(std::move(deliver))
    , m_relay(relayIn(receiver->thread()))
    , m_thread([this] { run(); }) {}

FolderLister::~FolderLister() {
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
        m_quitting = true;
        m_pending.reset();
    }
    m_watch->wake();
    m_thread.join();
}

void FolderLister::read(const QString& folder, quint64 epoch) {
    {
        const std::lock_guard lock(m_mutex);
        m_pending = Request{folder, epoch};
    }
    m_watch->wake();
}

void FolderLister::catchUp() {
    std::unique_lock lock(m_mutex);
    const quint64 asked = ++m_syncAsked;
    lock.unlock();
    m_watch->wake();
    lock.lock();
    m_idle.wait(lock, [&] { return m_stop || (!m_pending && !m_busy && m_synced >= asked); });
    lock.unlock();
    QCoreApplication::sendPostedEvents(m_relay.get(), QEvent::MetaCall);
}

void FolderLister::run() {
    for (;;) {
        std::optional<Request> request;
        quint64 syncing = 0;
        {
            const std::lock_guard lock(m_mutex);
            if (m_stop)
                break;
            request = std::exchange(m_pending, std::nullopt);
            syncing = m_syncAsked;
            m_busy = true;
        }
        if (request)
            scan(*request);
        // What the system reported meanwhile, or before a catchUp() call.
        follow(m_watch->take(false));
        bool idle = false;
        {
            const std::lock_guard lock(m_mutex);
            m_busy = false;
            m_synced = syncing;
            idle = !m_stop && !m_pending && m_syncAsked == syncing;
        }
        m_idle.notify_all();
        if (idle)
            follow(m_watch->take(true));
    }
    {
        const std::lock_guard lock(m_mutex);
        m_busy = false;
    }
    m_idle.notify_all();
}

void FolderLister::post(FolderChange change) {
    // A small change waiting for the receiver takes the next one in: one update of the rows, not many.
    {
        const std::lock_guard lock(m_waitingMutex);
        if (!m_waiting.empty()) {
            FolderChange& waiting = m_waiting.back();
            if (waiting.epoch == change.epoch && waiting.added.size() + change.added.size() <= Batch) {
                merge(waiting, std::move(change));
                return;
            }
        }
        m_waiting.push_back(std::move(change));
    }
    QMetaObject::invokeMethod(
        m_relay.get(), [this] { deliverOne(); }, Qt::QueuedConnection);
}

void FolderLister::deliverOne() {
    std::optional<FolderChange> next;
    {
        const std::lock_guard lock(m_waitingMutex);
        if (m_waiting.empty())
            return; // taken by catchUp() already
        next = std::move(m_waiting.front());
        m_waiting.pop_front();
    }
    if (m_receiver)
        m_deliver(std::move(*next));
}

void FolderLister::merge(FolderChange& earlier, FolderChange later) const {
    // The receiver removes, then inserts, then updates. A name the later change removes is neither
    // added nor updated by the earlier one any more; the later change's own rows come after.
    if (!later.removed.isEmpty()) {
        const QSet<QString> gone(later.removed.cbegin(), later.removed.cend());
        std::erase_if(earlier.added, [&](const ListedFile& file) { return gone.contains(file.name); });
        std::erase_if(earlier.changed, [&](const ListedFile& file) { return gone.contains(file.name); });
        earlier.removed += later.removed;
    }
    std::vector<ListedFile> added;
    added.reserve(earlier.added.size() + later.added.size());
    std::merge(std::make_move_iterator(earlier.added.begin()), std::make_move_iterator(earlier.added.end()),
               std::make_move_iterator(later.added.begin()), std::make_move_iterator(later.added.end()),
               std::back_inserter(added), [this](const ListedFile& a, const ListedFile& b) {
                   return nameLess(m_collator, a.name, b.name);
               });
    earlier.added = std::move(added);
    // A file added and then written is added with its final size.
    QHash<QString, size_t> addedAt;
    if (!later.changed.empty()) {
        for (size_t i = 0; i < earlier.added.size(); ++i)
            addedAt.insert(earlier.added[i].name, i);
    }
    for (ListedFile& file : later.changed) {
        const auto at = addedAt.constFind(file.name);
        if (at != addedAt.constEnd())
            earlier.added[*at] = std::move(file);
        else
            earlier.changed.push_back(std::move(file));
    }
    earlier.last = later.last;
}

void FolderLister::follow(const platform::FolderWatch::Events& events) {
    if (!m_started || m_quitting || m_folder.isEmpty())
        return;
    if (events.lostTrack) {
        scan(Request{m_folder, m_epoch});
        return;
    }
    if (events.names.empty())
        return;
    // Each name once, looked at as it is now: created and written, or created and removed again, is
    // one look.
    std::vector<QByteArray> names = events.names;
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());

    FolderChange change;
    change.epoch = m_epoch;
    const QByteArray folder = platform::nativeName(m_folder) + '/';
    QStringList added;
    std::vector<platform::FileFacts> addedFacts;
    for (const QByteArray& native : names) {
        if (hidden(native.constData()))
            continue;
        const QString name = platform::nameFromNative(native);
        const auto facts = platform::shelfEntryFacts(folder + native);
        const auto known = m_known.find(name);
        if (facts && known != m_known.end()) {
            change.changed.push_back(listed(known.key(), *facts));
            *known = *facts;
        } else if (facts) {
            m_known.insert(name, *facts);
            added.append(name);
            addedFacts.push_back(*facts);
        } else if (known != m_known.end()) {
            change.removed.append(known.key());
            m_known.erase(known);
        } else {
            // Never listed here, yet the receiver may show it: a row it renamed to this name itself,
            // whose file then went before this batch was read. Gone either way.
            change.removed.append(name);
        }
    }
    if (change.removed.isEmpty() && added.isEmpty() && change.changed.empty())
        return;
    std::vector<qsizetype> order(size_t(added.size()));
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(),
              [&](qsizetype a, qsizetype b) { return nameLess(m_collator, added[a], added[b]); });
    for (const qsizetype i : order)
        change.added.push_back(listed(added[i], addedFacts[size_t(i)]));
    change.last = true;
    post(std::move(change));
}

void FolderLister::scan(const Request& request) {
    if (!m_started || request.epoch != m_epoch || request.folder != m_folder) {
        m_known.clear();
        m_folder = request.folder;
        m_epoch = request.epoch;
        m_started = true;
    }
    ++m_readings;
    const QByteArray folder = platform::nativeName(m_folder);
    // Followed before it is read, so that no change between the two is missed; a folder that is missing
    // now is followed from its parent until it comes. No folder: the watch of the one before ends.
    const bool followed = m_watch->watch(folder);

    FolderChange change;
    change.epoch = m_epoch;
    // The names of the folder's files and folders (links to either included), hidden ones left out. A name
    // already known is taken from m_known, so its string is shared.
    QHash<QString, platform::FileFacts> present;
    present.reserve(m_known.size());
    QStringList added;
    // The facts of added's names, by index, where the listing gave them.
    std::vector<std::optional<platform::FileFacts>> addedFacts;
    SortKeyMaker keys;
    const QByteArray prefix = folder + '/';
    // A folder that cannot be read (gone, not a folder) lists nothing: its rows go.
    if (!m_folder.isEmpty())
        platform::listFolderEntries(folder, [&](const platform::ListedEntry& entry) {
            if (hidden(entry.name))
                return;
            std::optional<platform::FileFacts> facts = entry.facts;
            if (!facts && !entry.surelyFile && !(facts = platform::shelfEntryFacts(prefix + entry.name)))
                return;
            const QString name = platform::nameFromNative(entry.name);
            const auto at = m_known.constFind(name);
            if (at != m_known.constEnd()) {
                // Without events by name, only the reading tells that a file was written.
                if (!facts && !followed && !(facts = platform::shelfEntryFacts(prefix + entry.name)))
                    return;
                if (facts && *facts != *at)
                    change.changed.push_back(listed(at.key(), *facts));
                present.insert(at.key(), facts.value_or(*at));
                return;
            }
            present.insert(name, facts.value_or(platform::FileFacts{}));
            added.append(name);
            addedFacts.push_back(facts);
            keys.add(name);
        });
    for (auto known = m_known.cbegin(); known != m_known.cend(); ++known) {
        if (!present.contains(known.key()))
            change.removed.append(known.key());
    }
    m_known = std::move(present);

    // Natural order through the collator's sort keys (one key a name instead of a collation a
    // comparison). The first batch is picked out and sorted before the rest, so that it goes out early.
    const std::vector<QCollatorSortKey> sortKeys = keys.finish();
    std::vector<qsizetype> order(size_t(added.size()));
    std::iota(order.begin(), order.end(), 0);
    const auto less = [&](qsizetype a, qsizetype b) {
        const int c = sortKeys[size_t(a)].compare(sortKeys[size_t(b)]);
        return c != 0 ? c < 0 : added[a] < added[b];
    };
    const auto firstEnd = order.begin() + qsizetype(std::min(order.size(), FirstBatch));
    std::nth_element(order.begin(), firstEnd, order.end(), less);
    std::sort(order.begin(), firstEnd, less);

    size_t next = 0;
    do {
        const size_t batch = next == 0 ? FirstBatch : Batch;
        if (next > 0 && next == size_t(firstEnd - order.begin()))
            std::sort(firstEnd, order.end(), less);
        for (; next < order.size() && change.added.size() < batch; ++next) {
            const QString& name = added[order[next]];
            std::optional<platform::FileFacts> facts = addedFacts[size_t(order[next])];
            if (!facts && !(facts = platform::shelfEntryFacts(prefix + platform::nativeName(name)))) {
                m_known.remove(name); // gone (or neither file nor folder now) since it was listed
                continue;
            }
            m_known[name] = *facts;
            change.added.push_back(listed(name, *facts));
        }
        change.last = next >= order.size();
        const bool last = change.last || m_quitting;
        post(std::move(change));
        change = FolderChange{};
        change.epoch = m_epoch;
        if (last)
            break;
    } while (true);
}
