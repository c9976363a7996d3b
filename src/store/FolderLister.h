#pragma once
// Reads the files of one folder (no subfolders, nothing hidden) on a thread of its own and hands what
// changed since its previous reading to the receiver's thread in batches: first the names that went,
// then the new files in natural name order with their size and time, a few hundred at first and then a
// few thousand at a time. The receiver's thread thus never waits for the disk, and pays only for the rows
// that changed. Readings asked for while one runs are merged into one more reading.
//
// The lister keeps the names it last saw; the strings are shared with the receiver's rows, so a name is
// held once.

#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

struct ListedFile {
    QString name;
    qint64 size = 0;
    qint64 modifiedMs = 0; // since the epoch
};

struct FolderChange {
    quint64 epoch = 0;             // the reading's epoch, as given to read()
    QStringList removed;           // names listed before and gone now (any order)
    std::vector<ListedFile> added; // new files, in natural name order
    bool last = false;             // the last batch of its reading
    bool folderMissing = false;    // the folder could not be read (removed, not a folder)
};

class FolderLister final {
public:
    using Deliver = std::function<void(FolderChange)>;
    // deliver runs on receiver's thread, from its event loop, never after the lister is gone.
    FolderLister(QObject* receiver, Deliver deliver);
    ~FolderLister();
    FolderLister(const FolderLister&) = delete;
    FolderLister& operator=(const FolderLister&) = delete;

    // Reads folder again soon. A new epoch starts from nothing: every file is new.
    void read(const QString& folder, quint64 epoch);
    // Blocks until no reading is asked for or running; their batches are then posted to the receiver.
    void waitUntilIdle();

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
    void post(FolderChange change);

    QObject* m_receiver;
    Deliver m_deliver;

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::optional<Request> m_pending;
    bool m_busy = false;
    bool m_stop = false;
    std::atomic_bool m_quitting{false}; // read by a running scan without the lock

    // Touched by the lister's thread only.
    QString m_folder;
    quint64 m_epoch = 0;
    bool m_started = false;
    QSet<QString> m_known;
    std::thread m_thread;
};
