#include "store/StoreFolderModel.h"

#include "store/FileIcon.h"
#include "store/NameCollation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMimeDatabase>

#include <algorithm>
#include <iterator>
#include <sys/stat.h>

namespace {

std::optional<std::pair<quint64, quint64>> folderId(const QString& path) {
    struct stat st {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return std::nullopt;
    return std::make_pair(quint64(st.st_dev), quint64(st.st_ino));
}

// More separate places than this in one change and the view is told to start over instead: cheaper than
// thousands of insertions or removals, each moving the rows behind it.
constexpr size_t kMostPlaces = 64;

} // namespace

StoreFolderModel::StoreFolderModel(QObject* parent)
    : QAbstractTableModel(parent)
    , m_collator(naturalNameCollator())
    , m_lister(this, [this](FolderChange change) { apply(std::move(change)); }) {
    // Many changes in one turn of the event loop (a copy of many files, an unpacked archive) read the
    // folder once.
    m_refreshTimer.setSingleShot(true);
    m_refreshTimer.setInterval(0);
    connect(&m_refreshTimer, &QTimer::timeout, this, &StoreFolderModel::readSoon);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &StoreFolderModel::folderChanged);
}

void StoreFolderModel::setRootPath(const QString& folder) {
    const QString root = folder.isEmpty() ? QString() : QDir::cleanPath(QDir(folder).absolutePath());
    if (root == m_root)
        return;
    beginResetModel();
    m_rows.clear();
    m_root = root;
    ++m_epoch;
    endResetModel();
    watch();
    // Listed on the next turn of the event loop, as a change would be: the window shows first.
    scheduleRefresh();
}

void StoreFolderModel::watch() {
    const QStringList watched = m_watcher.directories();
    if (!watched.isEmpty())
        m_watcher.removePaths(watched);
    m_rootId = folderId(m_root);
    if (m_root.isEmpty())
        return;
    if (m_rootId)
        m_watcher.addPath(m_root);
    // The parent tells when the folder is removed, made again or replaced.
    const QString parent = QFileInfo(m_root).absolutePath();
    if (parent != m_root && QFileInfo(parent).isDir())
        m_watcher.addPath(parent);
}

void StoreFolderModel::folderChanged(const QString& path) {
    if (path == m_root)
        scheduleRefresh();
    // A change of the parent matters only when the folder itself went, came or was replaced.
    if (folderId(m_root) != m_rootId || (m_rootId && !m_watcher.directories().contains(m_root))) {
        watch();
        scheduleRefresh();
    }
}

void StoreFolderModel::scheduleRefresh() {
    if (!m_refreshTimer.isActive())
        m_refreshTimer.start();
}

void StoreFolderModel::readSoon() {
    m_lister.read(m_root, m_epoch);
}

void StoreFolderModel::refresh() {
    m_refreshTimer.stop();
    m_lister.read(m_root, m_epoch);
    m_lister.waitUntilIdle();
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

bool StoreFolderModel::nameLess(const QString& left, const QString& right) const {
    const int c = m_collator.compare(left, right);
    return c != 0 ? c < 0 : left < right;
}

int StoreFolderModel::insertPosition(const QString& name) const {
    const auto at =
        std::upper_bound(m_rows.begin(), m_rows.end(), name,
                         [this](const QString& n, const Row& row) { return nameLess(n, row.name); });
    return int(std::distance(m_rows.begin(), at));
}

int StoreFolderModel::rowOf(const QString& name) const {
    const auto at =
        std::lower_bound(m_rows.begin(), m_rows.end(), name,
                         [this](const Row& row, const QString& n) { return nameLess(row.name, n); });
    return at != m_rows.end() && at->name == name ? int(std::distance(m_rows.begin(), at)) : -1;
}

void StoreFolderModel::apply(FolderChange change) {
    if (change.epoch != m_epoch)
        return; // read for a folder shown before
    removeNamedRows(change.removed);
    insertNewRows(std::move(change.added));
}

void StoreFolderModel::removeNamedRows(const QStringList& names) {
    // A row may already be gone (renamed here); only listed names count.
    std::vector<int> rows;
    rows.reserve(size_t(names.size()));
    for (const QString& name : names) {
        const int row = rowOf(name);
        if (row >= 0)
            rows.push_back(row);
    }
    if (rows.empty())
        return;
    std::sort(rows.begin(), rows.end());
    size_t runs = 1;
    for (size_t i = 1; i < rows.size(); ++i)
        runs += rows[i] != rows[i - 1] + 1 ? 1 : 0;
    if (runs > kMostPlaces) {
        beginResetModel();
        for (auto it = rows.rbegin(); it != rows.rend(); ++it)
            m_rows[size_t(*it)].name.clear();
        std::erase_if(m_rows, [](const Row& row) { return row.name.isEmpty(); });
        endResetModel();
        return;
    }
    // In runs, from the end so that the rows still to remove keep their numbers.
    for (size_t last = rows.size(); last > 0;) {
        size_t first = last - 1;
        while (first > 0 && rows[first - 1] + 1 == rows[first])
            --first;
        beginRemoveRows(QModelIndex(), rows[first], rows[last - 1]);
        m_rows.erase(m_rows.begin() + rows[first], m_rows.begin() + rows[last - 1] + 1);
        endRemoveRows();
        last = first;
    }
}

void StoreFolderModel::insertNewRows(std::vector<ListedFile> added) {
    // A name may already be listed (renamed here); added comes in natural order.
    std::erase_if(added, [this](const ListedFile& file) { return rowOf(file.name) >= 0; });
    if (added.empty())
        return;
    const auto toRow = [](ListedFile& file) {
        Row row;
        row.name = std::move(file.name);
        row.size = file.size;
        row.modifiedMs = file.modifiedMs;
        return row;
    };
    // Where each run of new names goes: new names that land between the same two rows go in together,
    // so that a first listing, which comes in order, is one insertion a batch.
    std::vector<std::pair<size_t, int>> runs; // first new name, row it goes before
    for (size_t i = 0; i < added.size();) {
        const int at = insertPosition(added[i].name);
        size_t end = i + 1;
        while (end < added.size() &&
               (size_t(at) == m_rows.size() || nameLess(added[end].name, m_rows[size_t(at)].name)))
            ++end;
        runs.emplace_back(i, at);
        i = end;
    }
    if (runs.size() > kMostPlaces) {
        beginResetModel();
        std::vector<Row> merged;
        merged.reserve(m_rows.size() + added.size());
        size_t next = 0;
        for (Row& row : m_rows) {
            while (next < added.size() && nameLess(added[next].name, row.name))
                merged.push_back(toRow(added[next++]));
            merged.push_back(std::move(row));
        }
        while (next < added.size())
            merged.push_back(toRow(added[next++]));
        m_rows = std::move(merged);
        endResetModel();
        return;
    }
    // From the last run back, so that the rows each run goes before keep their numbers.
    for (size_t r = runs.size(); r > 0; --r) {
        const size_t first = runs[r - 1].first;
        const size_t end = r < runs.size() ? runs[r].first : added.size();
        const int at = runs[r - 1].second;
        beginInsertRows(QModelIndex(), at, at + int(end - first) - 1);
        std::vector<Row> rows;
        rows.reserve(end - first);
        for (size_t i = first; i < end; ++i)
            rows.push_back(toRow(added[i]));
        m_rows.insert(m_rows.begin() + at, std::make_move_iterator(rows.begin()),
                      std::make_move_iterator(rows.end()));
        endInsertRows();
    }
}

QModelIndex StoreFolderModel::index(const QString& path, int column) const {
    const QFileInfo info(path);
    if (m_root.isEmpty() || QDir::cleanPath(info.absolutePath()) != m_root)
        return {};
    const int row = rowOf(info.fileName());
    return row < 0 ? QModelIndex() : createIndex(row, column);
}

QString StoreFolderModel::fileName(const QModelIndex& index) const {
    return index.isValid() ? m_rows[size_t(index.row())].name : QString();
}

QString StoreFolderModel::filePath(const QModelIndex& index) const {
    return index.isValid() ? m_root + QLatin1Char('/') + fileName(index) : QString();
}

qint64 StoreFolderModel::size(const QModelIndex& index) const {
    return index.isValid() ? m_rows[size_t(index.row())].size : 0;
}

QDateTime StoreFolderModel::lastModified(const QModelIndex& index) const {
    return index.isValid() ? QDateTime::fromMSecsSinceEpoch(m_rows[size_t(index.row())].modifiedMs)
                           : QDateTime();
}

QString StoreFolderModel::type(const QModelIndex& index) const {
    if (!index.isValid())
        return {};
    const Row& row = m_rows[size_t(index.row())];
    if (!row.typeKnown) {
        row.type = QMimeDatabase().mimeTypeForFile(filePath(index)).comment();
        row.typeKnown = true;
    }
    return row.type;
}

int StoreFolderModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

int StoreFolderModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant StoreFolderModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Row& row = m_rows[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case NameColumn:
            return row.name;
        case SizeColumn:
            return QLocale::system().formattedDataSize(row.size);
        case TypeColumn:
            return type(index);
        case DateColumn:
            return QLocale::system().toString(QDateTime::fromMSecsSinceEpoch(row.modifiedMs),
                                              QLocale::ShortFormat);
        default:
            return {};
        }
    case Qt::EditRole:
        return index.column() == NameColumn ? QVariant(row.name) : QVariant();
    case Qt::DecorationRole:
        if (index.column() != NameColumn)
            return {};
        if (!row.iconKnown) {
            row.icon = iconFor(row.name);
            row.iconKnown = true;
        }
        return row.icon;
    case Qt::TextAlignmentRole:
        if (index.column() == SizeColumn)
            return QVariant::fromValue(Qt::AlignTrailing | Qt::AlignVCenter);
        return {};
    default:
        return {};
    }
}

QIcon StoreFolderModel::iconFor(const QString& name) const {
    // Files of one extension share their icon: the icon views ask for every row when they lay out, and
    // working it out costs a lookup of the file's type each time. Files without one are looked at alone
    // (their type may come from their content).
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString suffix = dot > 0 ? name.sliced(dot + 1).toLower() : QString();
    if (suffix.isEmpty())
        return fileIcon(QFileInfo(m_root + QLatin1Char('/') + name), m_icons);
    auto it = m_iconBySuffix.constFind(suffix);
    if (it == m_iconBySuffix.constEnd())
        it = m_iconBySuffix.insert(suffix, fileIcon(QFileInfo(m_root + QLatin1Char('/') + name), m_icons));
    return *it;
}

QVariant StoreFolderModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case NameColumn:
        return tr("Name");
    case SizeColumn:
        return tr("Size");
    case TypeColumn:
        return tr("Type");
    case DateColumn:
        return tr("Date Modified");
    default:
        return {};
    }
}

Qt::ItemFlags StoreFolderModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Files can be dragged out of the view (the view builds what the drag carries).
    Qt::ItemFlags f =
        Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled | Qt::ItemNeverHasChildren;
    if (index.column() == NameColumn)
        f |= Qt::ItemIsEditable;
    return f;
}

bool StoreFolderModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.column() != NameColumn || role != Qt::EditRole)
        return false;
    const int r = index.row();
    const QString oldName = m_rows[size_t(r)].name;
    const QString newName = value.toString();
    // A name with a separator would move the file elsewhere, not rename it.
    if (newName.isEmpty() || newName == QLatin1String(".") || newName == QLatin1String("..") ||
        newName.contains(QLatin1Char('/')))
        return false;
    if (newName == oldName)
        return true;
    const QString newPath = m_root + QLatin1Char('/') + newName;
    // Never over another file, nor into a folder of that name.
    if (QFileInfo::exists(newPath) || QFileInfo(newPath).isSymLink() ||
        !QFile::rename(m_root + QLatin1Char('/') + oldName, newPath))
        return false;

    if (newName.startsWith(QLatin1Char('.'))) {
        // Now hidden: out of the list, as a refresh would have it.
        beginRemoveRows(QModelIndex(), r, r);
        m_rows.erase(m_rows.begin() + r);
        endRemoveRows();
        return true;
    }
    // The row moves to where its new name sorts, keeping its selection with it.
    const int before = insertPosition(newName);
    int now = r;
    if (before != r && before != r + 1) {
        beginMoveRows(QModelIndex(), r, r, QModelIndex(), before);
        if (before > r)
            std::rotate(m_rows.begin() + r, m_rows.begin() + r + 1, m_rows.begin() + before);
        else
            std::rotate(m_rows.begin() + before, m_rows.begin() + r, m_rows.begin() + r + 1);
        endMoveRows();
        now = before > r ? before - 1 : before;
    }
    Row& row = m_rows[size_t(now)];
    row.name = newName;
    row.typeKnown = false;
    row.iconKnown = false;
    Q_EMIT dataChanged(createIndex(now, 0), createIndex(now, ColumnCount - 1));
    return true;
}
