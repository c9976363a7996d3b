// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "listing/NaturalOrderModel.h"

#include "listing/StoreFolderModel.h"

// Orders a StoreFolderModel's rows for a view by comparing raw values from m_files, not displayed
// text. Except for ascending name order, the base class's sort calls lessThan() with source
// indexes. Their row numbers stand for name order, so the source must stay sorted by name.
NaturalOrderModel::NaturalOrderModel(StoreFolderModel* source, QObject* parent)
    : QSortFilterProxyModel(parent)
    , m_files(source) {
    setSourceModel(source);
}

void NaturalOrderModel::sort(int column, Qt::SortOrder order) {
    // -1 is the source's own order, which is ascending name order.
    if (column == StoreFolderModel::NameColumn && order == Qt::AscendingOrder)
        column = -1;
    QSortFilterProxyModel::sort(column, order);
}

bool NaturalOrderModel::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    // Rows equal in the chosen column keep name order.
    const auto byName = [&] { return left.row() < right.row(); };
    switch (left.column()) {
    case StoreFolderModel::SizeColumn:
        if (m_files->size(left) != m_files->size(right))
            return m_files->size(left) < m_files->size(right);
        return byName();
    case StoreFolderModel::TypeColumn: {
        // The first comparison of a row looks up its file's type; the row then keeps it for later
        // ones.
        const QString a = m_files->type(left);
        const QString b = m_files->type(right);
        if (a != b)
            return m_files->nameLess(a, b);
        return byName();
    }
    case StoreFolderModel::DateColumn:
        if (m_files->lastModified(left) != m_files->lastModified(right))
            return m_files->lastModified(left) < m_files->lastModified(right);
        return byName();
    default:
        // Descending name order ends here: the base class swaps the arguments, putting the highest
        // source row first.
        return byName();
    }
}
