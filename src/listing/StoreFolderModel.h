// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// The entries of one folder (its files and subfolders mixed, nothing hidden) as a flat table in natural
// name order: Name, Size (none for a folder), Type, Date Modified. The folder is read on a thread of its
// own (FolderLister), which then follows its changes by name and hands over only what changed: rows that
// vanished are removed, new ones inserted at their place, changed sizes and times updated, so that one
// new file in a large folder costs the GUI a binary search, not a re-read and re-sort. A folder removed
// and made again, or replaced by another, is followed again by the lister too.

#include "listing/FolderLister.h"
#include "listing/NameCollation.h"
#include "platform/EntryCommands.h"

#include <QAbstractTableModel>
#include <QCollator>
#include <QDateTime>
#include <QFileIconProvider>
#include <QHash>
#include <QIcon>
#include <QTimer>

#include <optional>
#include <utility>
#include <vector>

class StoreFolderModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { NameColumn, SizeColumn, TypeColumn, DateColumn, ColumnCount };

    explicit StoreFolderModel(QObject* parent = nullptr);

    // The folder listed and watched from now on; its rows follow on the next turn of the event loop.
    void setRootPath(const QString& folder);
    QString rootPath() const { return m_root; }

    // Reads the folder now and waits for it: the rows are up to date when it returns. (The lister
    // follows the folder's changes by itself, without waiting.)
    void refresh();
    // Waits until the lister has handed over every change the system reported so far, and applies it.
    void catchUp();

    using QAbstractTableModel::index;
    // The row of the file at path, or an invalid index when it is not listed.
    QModelIndex index(const QString& path, int column = NameColumn) const;
    QString filePath(const QModelIndex& index) const;
    QString fileName(const QModelIndex& index) const;
    qint64 size(const QModelIndex& index) const;
    bool isFolder(const QModelIndex& index) const;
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
    // refuses it. An empty name is taken as a change of mind and the file's own name as no change: neither
    // is a refusal.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

Q_SIGNALS:
    // A rename to newName was refused (see setData). Sent from inside the rename, which an editor's own
    // key or focus handling may be running.
    void renameRefused(const QString& newName);

private:
    struct Row {
        QString name;
        qint64 size = 0;
        qint64 modifiedMs = 0;
        bool folder = false;
        // Worked out when first shown: most rows of a large folder never are.
        mutable QString type;
        mutable QIcon icon;
        mutable bool typeKnown = false;
        mutable bool iconKnown = false;
        // A launcher's Name and Icon, read when first shown.
        mutable std::optional<platform::DesktopEntryLook> look;
    };

    QIcon iconFor(const Row& row) const;
    // The Name and Icon a launcher (a .desktop file) shows; null for any other file.
    const platform::DesktopEntryLook* launcherLook(const Row& row) const;
    // Where name goes among the rows (the first row that sorts after it).
    int insertPosition(const QString& name) const;
    int rowOf(const QString& name) const;
    void apply(FolderChange change);
    void removeNamedRows(const QStringList& names);
    void insertNewRows(std::vector<ListedFile> added);
    void updateRows(const std::vector<ListedFile>& changed);
    void readSoon();

    QString m_root;
    quint64 m_epoch = 0;
    std::vector<Row> m_rows;
    NameCollation m_collator;
    QFileIconProvider m_icons;
    mutable QHash<QString, QIcon> m_iconBySuffix;
    QTimer m_refreshTimer; // a child: the only one, so that tests find it
    FolderLister m_lister;
};
