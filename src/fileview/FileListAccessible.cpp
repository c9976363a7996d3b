// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "fileview/FileListAccessible.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>

namespace {

// One file of the list: the shown column of its row.
class FileItemAccessible final : public QAccessibleInterface {
public:
    FileItemAccessible(QListView* view, int row)
        : m_view(view)
        , m_row(row) {}

    // Validity is worked out at each call: it ends when the view is gone, has no model, or its
    // model yields no index for the row.
    bool isValid() const override { return index().isValid(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        const QListView* view = m_view.data();
        return view != nullptr ? view->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_view); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    void setText(QAccessible::Text, const QString&) override {}

    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name && isValid() ? index().data(Qt::DisplayRole).toString() : QString();
    }
    QRect rect() const override {
        QListView* view = m_view.data();
        const QModelIndex i = index();
        if (view == nullptr || !i.isValid())
            return {};
        const QRect r = view->visualRect(i);
        // visualRect is relative to the viewport, not to the view with its frame, so the viewport
        // does the mapping to the screen.
        return QRect(view->viewport()->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::State state() const override {
        QAccessible::State s;
        QListView* view = m_view.data();
        const QModelIndex i = index();
        if (view == nullptr || !i.isValid())
            return s;
        s.selectable = true;
        s.focusable = true;
        s.multiSelectable = view->selectionMode() == QAbstractItemView::ExtendedSelection;
        s.selected = view->selectionModel() != nullptr && view->selectionModel()->isSelected(i);
        s.focused = view->hasFocus() && view->currentIndex() == i;
        // A row scrolled out of the viewport counts as invisible even while the view itself is
        // shown.
        s.invisible = !view->isVisible() || !view->viewport()->rect().intersects(view->visualRect(i));
        return s;
    }

private:
    // Looked up afresh from the row number, so the item holds no model index that could go stale.
    // The other methods rely on the invalid index returned when view or model is missing.
    QModelIndex index() const {
        const QListView* view = m_view.data();
        const QAbstractItemModel* model = view != nullptr ? view->model() : nullptr;
        return model != nullptr ? model->index(m_row, view->modelColumn(), view->rootIndex()) : QModelIndex();
    }

    QPointer<QListView> m_view;
    int m_row;
};

// The list: one child per row. Children are made on demand and dropped whenever the rows change,
// since a child stands for a row number.
class FileListAccessible final : public QAccessibleWidget {
public:
    explicit FileListAccessible(QListView* view)
        : QAccessibleWidget(view, QAccessible::List) {}
    ~FileListAccessible() override { dropItems(); }

    int childCount() const override {
        const QAbstractItemModel* model = view()->model();
        return model ? model->rowCount(view()->rootIndex()) : 0;
    }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount())
            return nullptr;
        // Must come before the lookup: if the view has been given another model, this empties
        // m_items, which would otherwise still hold items made for the old one.
        watchModel();
        // A row without an item yields 0, which is no registered id.
        auto id = m_items.value(index);
        if (id == 0) {
            // Registering hands the object to Qt's accessibility cache; from here on it is reached
            // and deleted through its id.
            id = QAccessible::registerAccessibleInterface(new FileItemAccessible(view(), index));
            m_items.insert(index, id);
        }
        return QAccessible::accessibleInterface(id);
    }
    // Searches only the items already made, since an interface that child never returned cannot be
    // one of them.
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (auto it = m_items.cbegin(); it != m_items.cend(); ++it)
            if (QAccessible::accessibleInterface(it.value()) == child)
                return it.key();
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint local = view()->viewport()->mapFromGlobal(QPoint(x, y));
        const QModelIndex index = view()->indexAt(local);
        // Row numbers under the root index serve as child numbers, so the row hit can go straight
        // to child.
        return index.isValid() ? child(index.row()) : nullptr;
    }

private:
    QListView* view() const { return static_cast<QListView*>(widget()); }

    // Deletes the interfaces through Qt's cache as well as forgetting their ids; the next call of
    // child makes new ones. If row 2 of 5 is removed, for example, an item kept for row 3 would
    // speak for the file that was in row 4.
    void dropItems() const {
        for (const QAccessible::Id id : std::as_const(m_items))
            QAccessible::deleteAccessibleInterface(id);
        m_items.clear();
    }
    // Called from child after its range check, which a missing model cannot pass, so the model is
    // not null when the signals are connected.
    void watchModel() const {
        QAbstractItemModel* model = view()->model();
        if (model == m_watched)
            return;
        // The view is the context of the connections below, so naming it as receiver removes them
        // all from the former model.
        if (m_watched)
            QObject::disconnect(m_watched, nullptr, view(), nullptr);
        m_watched = model;
        dropItems();
        auto drop = [this] { dropItems(); };
        QObject::connect(model, &QAbstractItemModel::rowsInserted, view(), drop);
        QObject::connect(model, &QAbstractItemModel::rowsRemoved, view(), drop);
        QObject::connect(model, &QAbstractItemModel::rowsMoved, view(), drop);
        QObject::connect(model, &QAbstractItemModel::modelReset, view(), drop);
        // Sorting keeps the number of rows but can put another file behind each number.
        QObject::connect(model, &QAbstractItemModel::layoutChanged, view(), drop);
    }

    mutable QHash<int, QAccessible::Id> m_items;
    // Becomes null when the model is destroyed, so a new model at the same address is not taken
    // for the one already watched.
    mutable QPointer<QAbstractItemModel> m_watched;
};

QAccessibleInterface* fileListFactory(const QString& className, QObject* object) {
    // A subclass without its own Q_OBJECT, such as a template over FileListView, still reports
    // this class name and so gets the same interface. For other classes the null result lets Qt go
    // on looking.
    if (className == QLatin1String(FileListView::staticMetaObject.className()))
        if (auto* view = qobject_cast<FileListView*>(object))
            return new FileListAccessible(view);
    return nullptr;
}

} // namespace

FileListView::FileListView(QWidget* parent)
    : QListView(parent) {
    installFileListAccessibility();
}

void installFileListAccessibility() {
    // The initialiser of a static local runs once, so creating many views adds the factory a
    // single time.
    static const bool installed = [] {
        QAccessible::installFactory(fileListFactory);
        return true;
    }();
    (void)installed;
}
