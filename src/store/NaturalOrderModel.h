#pragma once
// The report view's order when a column other than Name is chosen. Name order itself is the store
// model's own, kept as files come and go, so sorting by name ascending passes the rows through as they
// are instead of sorting them again. Names are collated naturally ("file2" before "file10") whatever the
// process's locale: the C locale (common for programs started from scripts and services) collates by
// code point.

#include <QCollator>
#include <QSortFilterProxyModel>

class StoreFolderModel;

class NaturalOrderModel final : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit NaturalOrderModel(StoreFolderModel* source, QObject* parent = nullptr);

    // The collation used for names: the user's locale, or English where the locale has none.
    static QCollator nameCollator();

    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    StoreFolderModel* m_files;
};
