// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "fileview/UniformCells.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QListView>
#include <QStyle>

#include <algorithm>

namespace {

// Large icons: a cell at most this many icons wide, as icon views keep their labels short.
constexpr int kIconCellsPerLabel = 4;

const QEvent::Type kLayOut = static_cast<QEvent::Type>(QEvent::registerEventType());

} // namespace

UniformCellDelegate::UniformCellDelegate(QListView& view)
    : QStyledItemDelegate(&view)
    , m_view(view) {
    m_view.viewport()->installEventFilter(this);
    followModel();
}

void UniformCellDelegate::followModel() {
    for (const QMetaObject::Connection& connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
    QAbstractItemModel* model = m_view.model();
    if (!model)
        return;
    const auto all = [this] { measureAll(); };
    // Connected after the view's own handlers, so that they have dropped the layout when these run.
    m_connections = {
        connect(model, &QAbstractItemModel::rowsInserted, this, &UniformCellDelegate::layOutSoon),
        connect(model, &QAbstractItemModel::rowsRemoved, this, &UniformCellDelegate::layOutSoon),
        connect(model, &QAbstractItemModel::rowsMoved, this, &UniformCellDelegate::layOutSoon),
        connect(model, &QAbstractItemModel::modelReset, this, &UniformCellDelegate::layOutSoon),
        connect(model, &QAbstractItemModel::layoutChanged, this, &UniformCellDelegate::layOutSoon),
        connect(model, &QAbstractItemModel::rowsInserted, this,
                [this](const QModelIndex& parent, int first, int last) {
                    if (parent.isValid())
                        return;
                    measureRows(first, last);
                    if (first == 0 && last + 1 == m_view.model()->rowCount())
                        showFirstRows();
                }),
        // The widest row's index is persistent: removed, it is invalid.
        connect(model, &QAbstractItemModel::rowsRemoved, this,
                [this] {
                    if (!m_widest.isValid())
                        measureAll();
                }),
        connect(model, &QAbstractItemModel::dataChanged, this, &UniformCellDelegate::namesChanged),
        connect(model, &QAbstractItemModel::modelReset, this, all),
    };
    measureAll();
}

void UniformCellDelegate::layOutSoon() {
    // Once for every change of this turn: a change at many places is one layout, not one each.
    if (m_layoutPosted)
        return;
    m_layoutPosted = true;
    QCoreApplication::postEvent(this, new QEvent(kLayOut), Qt::NormalEventPriority);
}

void UniformCellDelegate::showFirstRows() {
    // The rest of a large folder is often queued already, ahead of the window's update request: the
    // first rows would wait for all of it.
    if (!m_view.isVisible())
        return;
    m_view.doItemsLayout();
    m_view.viewport()->repaint();
}

void UniformCellDelegate::customEvent(QEvent* event) {
    if (event->type() != kLayOut)
        return;
    m_layoutPosted = false;
    // A hidden view lays out when it is shown (Qt does that by itself).
    if (m_view.isVisible())
        m_view.doItemsLayout();
}

bool UniformCellDelegate::eventFilter(QObject* watched, QEvent* event) {
    // The posted layout usually comes first, but not always (the window's paints do not all wait for
    // the queue): a paint of the viewport while a layout is due lays out first.
    // Shown before the view itself is, and so before its layout.
    if (event->type() == QEvent::Show && watched == m_view.viewport() && m_stale)
        measureAll();
    if (event->type() == QEvent::Paint && watched == m_view.viewport() && m_layoutPosted) {
        m_layoutPosted = false;
        m_view.doItemsLayout();
    }
    return QStyledItemDelegate::eventFilter(watched, event);
}

void UniformCellDelegate::namesChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight) {
    if (topLeft.column() > m_view.modelColumn() || bottomRight.column() < m_view.modelColumn())
        return; // sizes and times
    const int widestRow = m_widest.row();
    if (m_widest.isValid() && widestRow >= topLeft.row() && widestRow <= bottomRight.row())
        measureAll(); // the widest name was renamed: it may be narrower now
    else
        measureRows(topLeft.row(), bottomRight.row());
}

void UniformCellDelegate::measureAll() {
    m_stale = false;
    m_widest = QPersistentModelIndex();
    m_widestWidth = -1;
    if (const QAbstractItemModel* model = m_view.model())
        measureRows(0, model->rowCount() - 1);
}

void UniformCellDelegate::measureRows(int first, int last) {
    const QAbstractItemModel* model = m_view.model();
    if (!model || first > last)
        return;
    if (!m_view.isVisible()) {
        m_stale = true; // while the report is shown, say: all of them when the list comes back
        return;
    }
    const QFontMetrics metrics = m_view.fontMetrics();
    if (!m_tableMade || m_tableFont != m_view.font()) {
        for (size_t c = 0; c < m_advance.size(); ++c)
            m_advance[c] = metrics.horizontalAdvance(QChar(char16_t(c)));
        m_tableFont = m_view.font();
        m_tableMade = true;
    }
    const int column = m_view.modelColumn();
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = model->index(row, column);
        const int width = estimatedWidth(index.data(Qt::DisplayRole).toString(), metrics);
        if (width > m_widestWidth) {
            m_widestWidth = width;
            m_widest = index;
        }
    }
}

int UniformCellDelegate::estimatedWidth(const QString& name, const QFontMetrics& metrics) const {
    int width = 0;
    for (const QChar c : name) {
        if (c.unicode() >= m_advance.size())
            return metrics.horizontalAdvance(name);
        width += m_advance[c.unicode()];
    }
    return width;
}

QSize UniformCellDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, m_widest.isValid() ? QModelIndex(m_widest) : index);
    const QWidget* widget = option.widget;
    const QStyle* style = widget ? widget->style() : QApplication::style();
    QSize size = style->sizeFromContents(QStyle::CT_ItemViewItem, &cell, QSize(), widget);
    const int widest = cell.decorationPosition == QStyleOptionViewItem::Top
                           ? kIconCellsPerLabel * cell.decorationSize.width()
                           : m_view.viewport()->width();
    size.setWidth(std::max(1, std::min(size.width(), widest)));
    return size;
}
