// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// Reads the entries of one folder (its files and subfolders, nothing hidden, nothing below) on a thread of
// its own and hands what changed since its previous reading to the receiver's thread in batches: first the
// names that went, then the new entries in natural name order with their size and time, a few hundred at
// first and then a few thousand at a time. The receiver's thread thus never waits for the disk, and pays only
// for the rows that changed. Readings asked for while one runs are merged into one more reading.
//
// After a reading the lister follows the folder by name (platform::FolderWatch): a file created, removed,
// renamed or rewritten costs one stat(2) of that name, not a reading of the folder. When events are lost,
// or the folder itself goes, comes back or is replaced, it reads the whole folder again (a folder that is
// gone lists as empty). Changes that wait for the receiver are merged while small, so a burst of events
// reaches the receiver as one change.
//
// The lister keeps the names it last saw with the facts it handed over for them; the strings are shared
// with the receiver's rows, so a name is held once. A reading hands over a listed entry whose size, time or
// kind differ from those where it learns them without asking: where the system's listing gives them
// (Windows), or by a stat(2) where no events follow the folder. An event the system had not yet handed
// over when the reading began may never come; the reading itself is then what is up to date.

#include "listing/NameCollation.h"
#include "platform/FolderWatch.h"

#include <QCollator>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

struct ListedFile {
    QString name;
    qint64 size = 0;
    qint64 modifiedMs = 0; // since the epoch
    bool folder = false;   // a folder (or a link to one), listed among the files
};

struct FolderChange {
    quint64 epoch = 0;               // the reading's epoch, as given to read()
    QStringList removed;             // names gone now that were listed or named by an event (any order)
    std::vector<ListedFile> added;   // new entries, in natural name order
    std::vector<ListedFile> changed; // listed entries whose size, time or kind may have changed
    bool last = false;               // the last batch of its reading
};

class FolderLister final {
public:
    using Deliver = std::function<void(FolderChange)>;
    // deliver runs on receiver's thread, from its event loop, never after the lister is gone.
    FolderLister(QObject* receiver, Deliver deliver,
                 std::unique_ptr<platform::FolderWatch> watch = platform::FolderWatch::make());
    ~FolderLister();
    FolderLister(const FolderLister&) = delete;
    FolderLister& operator=(const FolderLister&) = delete;

    // Reads folder again soon and follows it from then on. A new epoch starts from nothing: every file is
    // new.
    void read(const QString& folder, quint64 epoch);
    // Blocks until no reading is asked for or running and every change the system reported before the
    // call is handled, then hands the receiver all of it at once; call on the receiver's thread.
    void catchUp();
    // How many times the whole folder was read (a change followed by name reads nothing).
    int readings() const { return m_readings; }

    // The batch sizes: small first, so that the first rows show early.
    static constexpr size_t FirstBatch = 256;
    static constexpr size_t Batch = 4096;

private:
    struct Request {
        QString folder;
        quint64 epoch = 0;
    };
    void run();
    void scan(const Request& request);
    void follow(const platform::FolderWatch::Events& events);
    void post(FolderChange change);
    void deliverOne(); // receiver's thread
    // Puts later into earlier when that gives what applying both in turn gives.
    void merge(FolderChange& earlier, FolderChange later) const;

    std::unique_ptr<platform::FolderWatch> m_watch;
    QPointer<QObject> m_receiver;
    Deliver m_deliver;
    // The changes posted and not yet delivered, oldest first: a small one still waiting takes the next
    // one in. Each posted change queues one call of deliverOne() on m_relay, in the receiver's thread;
    // the relay goes first, and with it the calls still queued.
    std::mutex m_waitingMutex;
    std::deque<FolderChange> m_waiting;
    std::unique_ptr<QObject> m_relay;

    std::mutex m_mutex;
    std::condition_variable m_idle;
    std::optional<Request> m_pending;
    bool m_busy = false;
    bool m_stop = false;
    quint64 m_syncAsked = 0;            // catchUp() calls
    quint64 m_synced = 0;               // the calls whose events are handled
    std::atomic_bool m_quitting{false}; // read by a running scan without the lock
    std::atomic_int m_readings{0};

    // Touched by the lister's thread only.
    QString m_folder;
    quint64 m_epoch = 0;
    bool m_started = false;
    QHash<QString, platform::FileFacts> m_known; // as last handed over
    NameCollation m_collator;
    std::thread m_thread;
};
