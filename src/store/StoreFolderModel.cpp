#include "store/StoreFolderModel.h"

#include "store/FileIcon.h"
#include "store/NaturalOrderModel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMimeDatabase>
#include <QSet>

#include <algorithm>
#include <iterator>

StoreFolderModel::StoreFolderModel(QObject* parent)
    : QAbstractTableModel(parent)
    , m_collator(NaturalOrderModel::nameCollator()) {
    // Many changes in one turn of the event loop (a copy of many files, an unpacked archive) read the
    // folder once.
    m_refreshTimer.setSingleShot(true);
    m_refreshTimer.setInterval(0);
    connect(&m_refreshTimer, &QTimer::timeout, this, &StoreFolderModel::refresh);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &StoreFolderModel::scheduleRefresh);
}

void StoreFolderModel::setRootPath(const QString& folder) {
    const QString root = folder.isEmpty() ? QString() : QDir::cleanPath(QDir(folder).absolutePath());
    if (root == m_root)
        return;
    const QStringList watched = m_watcher.directories();
    if (!watched.isEmpty())
        m_watcher.removePaths(watched);
    beginResetModel();
    m_rows.clear();
    m_root = root;
    endResetModel();
    if (!m_root.isEmpty())
        m_watcher.addPath(m_root);
    // Listed on the next turn of the event loop, as a change would be: the window shows first.
    scheduleRefresh();
}

void StoreFolderModel::scheduleRefresh() {
    if (!m_refreshTimer.isActive())
        m_refreshTimer.start();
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

StoreFolderModel::Row StoreFolderModel::statRow(const QString& name) const {
    const QFileInfo info(m_root + QLatin1Char('/') + name);
    Row row;
    row.name = name;
    row.size = info.size();
    row.modified = info.lastModified();
    return row;
}

void StoreFolderModel::refresh() {
    m_refreshTimer.stop();
    QStringList names;
    if (!m_root.isEmpty())
        // No QDir::Hidden: hidden files, among them copies still being written, stay out.
        names = QDir(m_root).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted);
    const QSet<QString> present(names.cbegin(), names.cend());

    // Vanished rows go in runs, from the end so that the rows still to look at keep their numbers.
    for (int last = int(m_rows.size()) - 1; last >= 0;) {
        if (present.contains(m_rows[size_t(last)].name)) {
            --last;
            continue;
        }
        int first = last;
        while (first > 0 && !present.contains(m_rows[size_t(first - 1)].name))
            --first;
        beginRemoveRows(QModelIndex(), first, last);
        m_rows.erase(m_rows.begin() + first, m_rows.begin() + last + 1);
        endRemoveRows();
        last = first - 1;
    }

    QSet<QString> listed;
    listed.reserve(qsizetype(m_rows.size()));
    for (const Row& row : m_rows)
        listed.insert(row.name);
    std::vector<Row> added;
    for (const QString& name : names) {
        if (!listed.contains(name))
            added.push_back(statRow(name));
    }
    insertNewRows(std::move(added));
}

void StoreFolderModel::insertNewRows(std::vector<Row> added) {
    std::sort(added.begin(), added.end(),
              [this](const Row& a, const Row& b) { return nameLess(a.name, b.name); });
    // New names that land between the same two rows go in together: a first listing is one insertion.
    for (size_t i = 0; i < added.size();) {
        const int at = insertPosition(added[i].name);
        size_t end = i + 1;
        while (end < added.size() &&
               (size_t(at) == m_rows.size() || nameLess(added[end].name, m_rows[size_t(at)].name)))
            ++end;
        beginInsertRows(QModelIndex(), at, at + int(end - i) - 1);
        m_rows.insert(m_rows.begin() + at, std::make_move_iterator(added.begin() + qsizetype(i)),
                      std::make_move_iterator(added.begin() + qsizetype(end)));
        endInsertRows();
        i = end;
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
    return index.isValid() ? m_rows[size_t(index.row())].modified : QDateTime();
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
            return QLocale::system().toString(row.modified, QLocale::ShortFormat);
        default:
            return {};
        }
    case Qt::EditRole:
        return index.column() == NameColumn ? QVariant(row.name) : QVariant();
    case Qt::DecorationRole:
        if (index.column() != NameColumn)
            return {};
        if (!row.iconKnown) {
            row.icon = fileIcon(QFileInfo(filePath(index)), m_icons);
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
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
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
