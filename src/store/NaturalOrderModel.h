#pragma once
// Puts the file system model's items in natural name order ("file2" before "file10"), whatever the
// process's locale: the file system model's own order follows the locale's collation, and the C locale
// (common for programs started from scripts and services) collates by code point.

#include <QCollator>
#include <QSortFilterProxyModel>

class QFileSystemModel;

class NaturalOrderModel final : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit NaturalOrderModel(QFileSystemModel* source, QObject* parent = nullptr);

    // The collation used for names: the user's locale, or English where the locale has none.
    static QCollator nameCollator();

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    QFileSystemModel* m_files;
    QCollator m_collator;
};
