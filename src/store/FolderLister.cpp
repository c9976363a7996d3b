#include "store/FolderLister.h"

#include "store/NameCollation.h"

#include <QCollator>
#include <QFile>
#include <QMetaObject>

#include <algorithm>
#include <dirent.h>
#include <numeric>
#include <sys/stat.h>

namespace {

bool isRegularFile(const QByteArray& path, struct stat& st) {
    return ::stat(path.constData(), &st) == 0 && S_ISREG(st.st_mode);
}

// The names of the folder's files (links to files included), hidden ones left out; nothing when the
// folder cannot be read. A name already known is taken from `known`, so its string is shared.
std::optional<QSet<QString>> fileNames(const QString& folder, const QSet<QString>& known) {
    const QByteArray native = QFile::encodeName(folder);
    DIR* dir = ::opendir(native.constData());
    if (!dir)
        return std::nullopt;
    QSet<QString> names;
    names.reserve(known.size());
    while (const dirent* entry = ::readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        if (entry->d_type != DT_REG) {
            if (entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN)
                continue;
            struct stat st {};
            if (!isRegularFile(native + '/' + entry->d_name, st))
                continue;
        }
        const QString name = QFile::decodeName(entry->d_name);
        const auto at = known.constFind(name);
        names.insert(at != known.constEnd() ? *at : name);
    }
    ::closedir(dir);
    return names;
}

// Natural order through the collator's sort keys: one key a name instead of a collation a comparison.
void sortNaturally(QStringList& names) {
    const QCollator collator = naturalNameCollator();
    std::vector<QCollatorSortKey> keys;
    keys.reserve(size_t(names.size()));
    for (const QString& name : names)
        keys.push_back(collator.sortKey(name));
    std::vector<qsizetype> order(size_t(names.size()));
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        const int c = keys[size_t(a)].compare(keys[size_t(b)]);
        return c != 0 ? c < 0 : names[a] < names[b];
    });
    QStringList sorted;
    sorted.reserve(names.size());
    for (const qsizetype i : order)
        sorted.append(names[i]);
    names = std::move(sorted);
}

} // namespace

FolderLister::FolderLister(QObject* receiver, Deliver deliver)
    : m_receiver(receiver)
    , m_deliver(std::move(deliver))
    , m_thread([this] { run(); }) {}

FolderLister::~FolderLister() {
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
        m_quitting = true;
        m_pending.reset();
    }
    m_wake.notify_all();
    m_thread.join();
}

void FolderLister::read(const QString& folder, quint64 epoch) {
    {
        const std::lock_guard lock(m_mutex);
        m_pending = Request{folder, epoch};
    }
    m_wake.notify_all();
}

void FolderLister::waitUntilIdle() {
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return !m_pending && !m_busy; });
}

void FolderLister::run() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stop || m_pending; });
        if (m_stop)
            break;
        const Request request = *m_pending;
        m_pending.reset();
        m_busy = true;
        lock.unlock();
        scan(request);
        lock.lock();
        m_busy = false;
        if (!m_pending)
            m_idle.notify_all();
    }
    m_busy = false;
    m_idle.notify_all();
}

void FolderLister::post(FolderChange change) {
    // Queued to the receiver: Qt drops it if the receiver is gone by then.
    QMetaObject::invokeMethod(
        m_receiver,
        [deliver = m_deliver, change = std::move(change)]() mutable { deliver(std::move(change)); },
        Qt::QueuedConnection);
}

void FolderLister::scan(const Request& request) {
    if (!m_started || request.epoch != m_epoch || request.folder != m_folder) {
        m_known.clear();
        m_folder = request.folder;
        m_epoch = request.epoch;
        m_started = true;
    }
    FolderChange change;
    change.epoch = m_epoch;
    auto present =
        m_folder.isEmpty() ? std::optional<QSet<QString>>(QSet<QString>()) : fileNames(m_folder, m_known);
    change.folderMissing = !present;
    if (!present)
        present.emplace();

    QStringList added;
    for (const QString& name : std::as_const(*present)) {
        if (!m_known.contains(name))
            added.append(name);
    }
    for (const QString& name : std::as_const(m_known)) {
        if (!present->contains(name))
            change.removed.append(name);
    }
    m_known = std::move(*present);
    sortNaturally(added);

    const QByteArray folder = QFile::encodeName(m_folder) + '/';
    qsizetype next = 0;
    do {
        const size_t batch = next == 0 ? FirstBatch : Batch;
        for (; next < added.size() && change.added.size() < batch; ++next) {
            const QString& name = added[next];
            struct stat st {};
            if (!isRegularFile(folder + QFile::encodeName(name), st)) {
                m_known.remove(name); // gone (or no longer a file) since it was listed
                continue;
            }
            change.added.push_back(ListedFile{
                name, qint64(st.st_size), qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1'000'000});
        }
        change.last = next >= added.size();
        const bool last = change.last || m_quitting;
        post(std::move(change));
        change = FolderChange{};
        change.epoch = m_epoch;
        if (last)
            break;
    } while (true);
}
