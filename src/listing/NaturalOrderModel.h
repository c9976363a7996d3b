// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// The report view's order when a column other than Name is chosen. Name order itself is the store
// model's own, kept as files come and go, so sorting by name ascending passes the rows through as they
// are instead of sorting them again.

#include <QSortFilterProxyModel>

class StoreFolderModel;

class NaturalOrderModel final : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit NaturalOrderModel(StoreFolderModel* source, QObject* parent = nullptr);

    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    StoreFolderModel* m_files;
};
