// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// The list view's cells, one size for all, wide enough for the widest file name shown, and laid out
// before the view next paints.
//
// With every cell the same size the view lays out 100,000 files by arithmetic
// (QListView::uniformItemSizes) instead of asking each file for its size, which a change of one file
// cost again for every row. The widest name is followed as rows come, go and are renamed; only the
// rows that change are looked at, and all of them only when the widest one went (or when the view is
// shown again after changes while it was hidden).
//
// Qt's list view drops its layout when rows come or go and lays out again on a zero timer; the
// window's update request is often handled first, and that paint shows the view without rows (a blank
// frame a batch). So the view is laid out once after the model's changes of one turn of the event
// loop, in a posted event that mostly comes ahead of the window's (low-priority) update request, and
// at the latest when its viewport is about to paint. An empty view that gets rows paints them at once:
// the rest of a large folder, queued already, would hold them back.

#include <QFont>
#include <QPersistentModelIndex>
#include <QStyledItemDelegate>

#include <array>

class QListView;

class UniformCellDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    // The delegate of view (set by the caller), following view's model as it is now.
    explicit UniformCellDelegate(QListView& view);

    // Follows the view's model again: call after QAbstractItemView::setModel.
    void followModel();

    // The one size of every cell: the cell of the widest name, never wider than the view (large icons:
    // than a few icons); longer names are elided.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    void customEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void measureRows(int first, int last);
    void measureAll();
    void layOutSoon();
    // An empty view got its first rows: laid out and painted now.
    void showFirstRows();
    void namesChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight);
    // At least the drawn width of name in the view's font, for the most part: the sum of its
    // characters' advances (kerning and ligatures only narrow it). Names beyond Latin-1 are shaped.
    int estimatedWidth(const QString& name, const QFontMetrics& metrics) const;

    QListView& m_view;
    QList<QMetaObject::Connection> m_connections;
    QPersistentModelIndex m_widest;
    int m_widestWidth = -1;
    QFont m_tableFont;
    std::array<int, 256> m_advance{};
    bool m_tableMade = false;
    bool m_layoutPosted = false;
    bool m_stale = false; // rows changed while the view was hidden
};
