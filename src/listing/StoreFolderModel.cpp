// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "listing/StoreFolderModel.h"

#include "listing/NameCollation.h"
#include "listing/NameEdit.h"
#include "look/FileIcon.h"
#include "platform/EntryCommands.h"
#include "platform/FolderWatch.h"
#include "platform/NativeName.h"
#include "platform/OwnFileIcons.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QMimeDatabase>
#include <QSet>

#include <algorithm>
#include <iterator>

namespace {

// More separate places than this in one change and the view is told to start over instead: cheaper than
// thousands of insertions or removals, each moving the rows behind it.
constexpr size_t kMostPlaces = 64;

// A search for a name among 100,000 rows collates about 17 names; a pass over the rows hashes one name a
// row. For more than one name per this many rows, the pass is cheaper.
constexpr size_t kRowsPerSearch = 128;

} // namespace

StoreFolderModel::StoreFolderModel(QObject* parent)
    : QAbstractTableModel(parent)
    , m_refreshTimer(this)
    , m_lister(this, [this](FolderChange change) { apply(std::move(change)); }) {
    // The first reading of a folder waits for the next turn of the event loop: the window shows first.
    m_refreshTimer.setSingleShot(true);
    m_refreshTimer.setInterval(0);
    connect(&m_refreshTimer, &QTimer::timeout, this, &StoreFolderModel::readSoon);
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
    m_refreshTimer.start();
}

void StoreFolderModel::readSoon() {
    m_lister.read(m_root, m_epoch);
}

void StoreFolderModel::refresh() {
    m_refreshTimer.stop();
    m_lister.read(m_root, m_epoch);
    catchUp();
}

void StoreFolderModel::catchUp() {
    m_lister.catchUp();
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
    updateRows(change.changed);
}

void StoreFolderModel::updateRows(const std::vector<ListedFile>& changed) {
    if (changed.empty())
        return;
    // Many names (every file touched at once): one pass over the rows, as for removals.
    QHash<QString, const ListedFile*> byName;
    const bool pass = changed.size() > m_rows.size() / kRowsPerSearch;
    std::vector<std::pair<int, const ListedFile*>> found;
    if (pass) {
        for (const ListedFile& file : changed)
            byName.insert(file.name, &file);
        for (size_t r = 0; r < m_rows.size(); ++r) {
            const auto at = byName.constFind(m_rows[r].name);
            if (at != byName.constEnd())
                found.emplace_back(int(r), *at);
        }
    } else {
        for (const ListedFile& file : changed) {
            const int r = rowOf(file.name);
            if (r >= 0)
                found.emplace_back(r, &file);
        }
    }
    std::vector<int> updated;
    int firstChanged = SizeColumn;
    for (const auto& [r, file] : found) {
        Row& row = m_rows[size_t(r)];
        if (row.size == file->size && row.modifiedMs == file->modifiedMs && row.folder == file->folder)
            continue;
        row.size = file->size;
        row.modifiedMs = file->modifiedMs;
        row.iconKnown = row.iconKnown && row.folder == file->folder; // a file replaced by a folder
        row.folder = file->folder;
        row.typeKnown = false; // new content may be another type
        // A launcher's content is its shown name and icon.
        const bool launcher = !row.folder && row.name.endsWith(QLatin1String(".desktop"));
        row.look.reset();
        row.iconKnown = row.iconKnown && !launcher;
        firstChanged = launcher ? NameColumn : firstChanged;
        updated.push_back(r);
    }
    if (updated.size() > kMostPlaces) {
        const auto [first, last] = std::minmax_element(updated.begin(), updated.end());
        Q_EMIT dataChanged(createIndex(*first, firstChanged), createIndex(*last, DateColumn));
        return;
    }
    for (const int r : updated)
        Q_EMIT dataChanged(createIndex(r, firstChanged), createIndex(r, DateColumn));
}

void StoreFolderModel::removeNamedRows(const QStringList& names) {
    // A row may already be gone (renamed here); only listed names count.
    std::vector<int> rows;
    rows.reserve(size_t(names.size()));
    if (size_t(names.size()) > m_rows.size() / kRowsPerSearch) {
        // Many names (a folder gone): one pass over the rows beats a search with collations a name.
        const QSet<QString> gone(names.cbegin(), names.cend());
        for (size_t r = 0; r < m_rows.size(); ++r) {
            if (gone.contains(m_rows[r].name))
                rows.push_back(int(r));
        }
    } else {
        for (const QString& name : names) {
            const int row = rowOf(name);
            if (row >= 0)
                rows.push_back(row);
        }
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
    const auto toRow = [](ListedFile& file) {
        Row row;
        row.name = std::move(file.name);
        row.size = file.size;
        row.modifiedMs = file.modifiedMs;
        row.folder = file.folder;
        return row;
    };
    // Where each run of new names goes: new names that land between the same two rows go in together,
    // so that a first listing, which comes in order, is one insertion a batch. added comes in natural
    // order. A name may already be listed (renamed here): it sorts right after its own row, so it can
    // only be the first of its run, and is left out there.
    struct Run {
        size_t first;
        size_t end;
        int at; // the row the run goes before
    };
    std::vector<Run> runs;
    for (size_t i = 0; i < added.size();) {
        // A first listing comes in order: each batch goes after the last row, found with one collation.
        const bool afterAll = m_rows.empty() || nameLess(m_rows.back().name, added[i].name);
        const int at = afterAll ? int(m_rows.size()) : insertPosition(added[i].name);
        size_t end = i + 1;
        while (end < added.size() &&
               (size_t(at) == m_rows.size() || nameLess(added[end].name, m_rows[size_t(at)].name)))
            ++end;
        const bool listed = at > 0 && m_rows[size_t(at - 1)].name == added[i].name;
        if (i + (listed ? 1 : 0) < end)
            runs.push_back(Run{i + (listed ? 1 : 0), end, at});
        i = end;
    }
    if (runs.empty())
        return;
    if (runs.size() > kMostPlaces) {
        beginResetModel();
        std::vector<Row> merged;
        merged.reserve(m_rows.size() + added.size());
        size_t taken = 0; // rows moved over so far
        for (const Run& run : runs) {
            for (; taken < size_t(run.at); ++taken)
                merged.push_back(std::move(m_rows[taken]));
            for (size_t i = run.first; i < run.end; ++i)
                merged.push_back(toRow(added[i]));
        }
        for (; taken < m_rows.size(); ++taken)
            merged.push_back(std::move(m_rows[taken]));
        m_rows = std::move(merged);
        endResetModel();
        return;
    }
    // From the last run back, so that the rows each run goes before keep their numbers.
    for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
        beginInsertRows(QModelIndex(), run->at, run->at + int(run->end - run->first) - 1);
        std::vector<Row> rows;
        rows.reserve(run->end - run->first);
        for (size_t i = run->first; i < run->end; ++i)
            rows.push_back(toRow(added[i]));
        m_rows.insert(m_rows.begin() + run->at, std::make_move_iterator(rows.begin()),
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

bool StoreFolderModel::isFolder(const QModelIndex& index) const {
    return index.isValid() && m_rows[size_t(index.row())].folder;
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
            if (const platform::DesktopEntryLook* look = launcherLook(row); look && !look->name.isEmpty())
                return look->name;
            return platform::shownName(row.name);
        case SizeColumn:
            // A folder's own size says nothing of what it holds.
            return row.folder ? QString() : QLocale::system().formattedDataSize(row.size);
        case TypeColumn:
            return type(index);
        case DateColumn:
            return QLocale::system().toString(QDateTime::fromMSecsSinceEpoch(row.modifiedMs),
                                              QLocale::ShortFormat);
        default:
            return {};
        }
    case Qt::EditRole:
        return index.column() == NameColumn ? QVariant(platform::shownName(row.name)) : QVariant();
    case Qt::DecorationRole:
        if (index.column() != NameColumn)
            return {};
        if (!row.iconKnown) {
            const platform::DesktopEntryLook* look = launcherLook(row);
            if (look && !look->icon.isEmpty())
                row.icon =
                    QFileInfo(look->icon).isAbsolute() ? QIcon(look->icon) : QIcon::fromTheme(look->icon);
            if (row.icon.isNull())
                row.icon = iconFor(row);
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

const platform::DesktopEntryLook* StoreFolderModel::launcherLook(const Row& row) const {
    if (row.folder || !row.name.endsWith(QLatin1String(".desktop")))
        return nullptr;
    if (!row.look)
        row.look = platform::desktopEntryLook(m_root + QLatin1Char('/') + row.name);
    return &*row.look;
}

QIcon StoreFolderModel::iconFor(const Row& row) const {
    const QString& name = row.name;
    if (row.folder) // the theme's folder icon
        return fileIcon(QFileInfo(m_root + QLatin1Char('/') + name), m_icons);
    // Files of one extension share their icon: the icon views ask for every row when they lay out, and
    // working it out costs a lookup of the file's type each time. Files without one are looked at alone
    // (their type may come from their content), and so are those whose icon is their own (programs and
    // shortcuts on Windows).
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString suffix = dot > 0 ? name.sliced(dot + 1).toLower() : QString();
    if (suffix.isEmpty() || platform::hasOwnIcon(suffix))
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
    const QString typed = value.toString();
    if (typed.isEmpty())
        return false;
    // The editor showed the name as the user reads it: untouched stray bytes keep their bytes.
    const QString newName = editedName(oldName, typed);
    if (newName == oldName)
        return true;
    // A name with a separator would move the file elsewhere, not rename it; and never over another
    // file, nor into a folder of that name.
    if (newName == QLatin1String(".") || newName == QLatin1String("..") ||
        newName.contains(QLatin1Char('/')) || newName.contains(QChar::Null) ||
        platform::renameWithoutReplacing(m_root + QLatin1Char('/') + oldName,
                                         m_root + QLatin1Char('/') + newName) != 0) {
        Q_EMIT renameRefused(typed);
        return false;
    }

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
    row.look.reset();
    Q_EMIT dataChanged(createIndex(now, 0), createIndex(now, ColumnCount - 1));
    return true;
}
