#pragma once
// The files of one folder (no subfolders, nothing hidden) as a flat table in natural name order: Name,
// Size, Type, Date Modified. It follows the folder through the system's change notification and, on a
// change, re-reads only the names: rows that vanished are removed, new ones are stat'ed and inserted at
// their place, so that one new file in a large folder costs a binary search, not a re-read and re-sort.
// A change of a file's size or time alone is not followed.

#include <QAbstractTableModel>
#include <QCollator>
#include <QDateTime>
#include <QFileIconProvider>
#include <QFileSystemWatcher>
#include <QIcon>
#include <QTimer>

#include <vector>

class StoreFolderModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { NameColumn, SizeColumn, TypeColumn, DateColumn, ColumnCount };

    explicit StoreFolderModel(QObject* parent = nullptr);

    // The folder listed and watched from now on; its rows follow on the next turn of the event loop.
    void setRootPath(const QString& folder);
    QString rootPath() const { return m_root; }

    // Re-reads the names now instead of on the next turn of the event loop.
    void refresh();

    using QAbstractTableModel::index;
    // The row of the file at path, or an invalid index when it is not listed.
    QModelIndex index(const QString& path, int column = NameColumn) const;
    QString filePath(const QModelIndex& index) const;
    QString fileName(const QModelIndex& index) const;
    qint64 size(const QModelIndex& index) const;
    QString type(const QModelIndex& index) const;
    QDateTime lastModified(const QModelIndex& index) const;

    // Natural order of two names; names equal but for case still get a fixed order.
    bool nameLess(const QString& left, const QString& right) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Renames the file on disk; false, and nothing changed, when the name is unusable or the file system
    // refuses it.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    struct Row {
        QString name;
        qint64 size = 0;
        QDateTime modified;
        // Worked out when first shown: most rows of a large folder never are.
        mutable QString type;
        mutable QIcon icon;
        mutable bool typeKnown = false;
        mutable bool iconKnown = false;
    };

    Row statRow(const QString& name) const;
    // Where name goes among the rows (the first row that sorts after it).
    int insertPosition(const QString& name) const;
    int rowOf(const QString& name) const;
    void insertNewRows(std::vector<Row> added);
    void scheduleRefresh();

    QString m_root;
    std::vector<Row> m_rows;
    QCollator m_collator;
    QFileIconProvider m_icons;
    QFileSystemWatcher m_watcher;
    QTimer m_refreshTimer;
};
