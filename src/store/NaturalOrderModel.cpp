#include "store/NaturalOrderModel.h"

#include <QDateTime>
#include <QFileSystemModel>

NaturalOrderModel::NaturalOrderModel(QFileSystemModel* source, QObject* parent)
    : QSortFilterProxyModel(parent)
    , m_files(source)
    , m_collator(nameCollator()) {
    setSourceModel(source);
    // A rename through the model changes a name in place without telling its rows changed, so the
    // renamed item would stay where its old name sorted.
    connect(source, &QFileSystemModel::fileRenamed, this, &QSortFilterProxyModel::invalidate);
}

QCollator NaturalOrderModel::nameCollator() {
    QLocale locale;
    if (locale.language() == QLocale::C)
        locale = QLocale(QLocale::English, QLocale::UnitedStates);
    QCollator collator(locale);
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

bool NaturalOrderModel::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    const auto byName = [&] {
        const int c = m_collator.compare(m_files->fileName(left), m_files->fileName(right));
        // Names equal but for case still get a fixed order.
        return c != 0 ? c < 0 : m_files->fileName(left) < m_files->fileName(right);
    };
    switch (left.column()) {
    case 1:
        if (m_files->size(left) != m_files->size(right))
            return m_files->size(left) < m_files->size(right);
        return byName();
    case 2: {
        const int c = m_collator.compare(m_files->type(left), m_files->type(right));
        return c != 0 ? c < 0 : byName();
    }
    case 3:
        if (m_files->lastModified(left) != m_files->lastModified(right))
            return m_files->lastModified(left) < m_files->lastModified(right);
        return byName();
    default:
        return byName();
    }
}
