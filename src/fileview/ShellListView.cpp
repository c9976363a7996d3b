// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "fileview/ShellListView.h"

#include "copying/CopyRequest.h"
#include "fileview/FileListAccessible.h"
#include "fileview/FileOffer.h"
#include "fileview/UniformCells.h"
#include "listing/NaturalOrderModel.h"
#include "listing/StoreFolderModel.h"
#include "platform/EntryCommands.h"
#include "platform/NativeName.h"
#include "platform/SelectionTime.h"

#include "framework/Application.h"
#include "framework/Errors.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDrag>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QTreeView>
#include <QUrl>

#include <algorithm>
#include <functional>
#include <utility>

namespace {

constexpr int kLargeIconSize = 32;
constexpr int kSmallIconSize = 16;

// An item view whose drags carry the stored files' own offer instead of the model's items. The view
// still decides when a press and a move make a drag (on a selected item, beyond the drag distance).
//
// A slow second click on a selected item renames it, once the time for a double click has passed with
// nothing else: any press, a double click or a drag in that time cancels it. (The views' own trigger
// for it, SelectedClicked, left its pending rename running into a drag that began meanwhile: the editor
// opened and took the drag.)
template <class View> class FileDragView final : public View {
public:
    explicit FileDragView(QWidget* parent)
        : View(parent) {
        m_rename.setSingleShot(true);
        QObject::connect(&m_rename, &QTimer::timeout, this, [this] {
            if (m_renamed.isValid())
                this->edit(m_renamed);
        });
    }
    std::function<void()> onStartDrag;

protected:
    void mousePressEvent(QMouseEvent* event) override {
        m_rename.stop();
        const QModelIndex index = this->indexAt(event->position().toPoint());
        m_pressedSelected = event->button() == Qt::LeftButton && event->modifiers() == Qt::NoModifier &&
                                    index.isValid() && this->selectionModel()->isSelected(index)
                                ? QPersistentModelIndex(index)
                                : QPersistentModelIndex();
        m_pressedAt = event->position().toPoint();
        View::mousePressEvent(event);
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if ((event->position().toPoint() - m_pressedAt).manhattanLength() >=
            QApplication::startDragDistance())
            m_pressedSelected = QPersistentModelIndex();
        View::mouseMoveEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        const bool slowClick = m_pressedSelected.isValid() && event->button() == Qt::LeftButton &&
                               this->indexAt(event->position().toPoint()) == m_pressedSelected;
        View::mouseReleaseEvent(event);
        if (slowClick) {
            m_renamed = m_pressedSelected.sibling(m_pressedSelected.row(), 0); // the name, in any column
            m_rename.start(QApplication::doubleClickInterval());
        }
        m_pressedSelected = QPersistentModelIndex();
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        m_rename.stop();
        m_pressedSelected = QPersistentModelIndex();
        View::mouseDoubleClickEvent(event);
    }
    void startDrag(Qt::DropActions) override {
        m_rename.stop();
        m_pressedSelected = QPersistentModelIndex();
        if (onStartDrag)
            onStartDrag();
    }

private:
    QTimer m_rename;
    QPersistentModelIndex m_pressedSelected; // pressed while selected, not moved since
    QPersistentModelIndex m_renamed;
    QPoint m_pressedAt;
};

// The local files and folders among urls, each to be copied into folder under its own name or, when that
// is taken, the next free numbered one: a paste adds, it does not replace. A folder is copied as a whole
// tree; a file that has gone since it was copied goes to the copier all the same, which tells the user.
QList<CopyRequest> pasteRequests(const QList<QUrl>& urls, const QString& folder) {
    QList<CopyRequest> requests;
    for (const QUrl& url : urls) {
        const QFileInfo source(platform::pathOfFileUri(url)); // a name's own bytes, not Qt's reading
        if (url.isLocalFile())
            requests.append(
                {source.absoluteFilePath(), folder, source.fileName(), CopyRequest::WhenTaken::NextFreeName});
    }
    return requests;
}

void configureView(QAbstractItemView* view, QAbstractItemModel* model) {
    view->setModel(model);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // A slow click's rename is the view's own (FileDragView); F2 stays the views'.
    view->setEditTriggers(QAbstractItemView::EditKeyPressed);
    view->setDragEnabled(true);
    // Drags only leave the view: drops on it go to the bar's drop site.
    view->setDragDropMode(QAbstractItemView::DragOnly);
    // The selection stays visible while the view has no focus.
    QPalette pal = view->palette();
    pal.setColor(QPalette::Inactive, QPalette::Highlight, pal.color(QPalette::Active, QPalette::Highlight));
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText,
                 pal.color(QPalette::Active, QPalette::HighlightedText));
    view->setPalette(pal);
}

} // namespace

ShellListView::ShellListView(QWidget* parent)
    : QStackedWidget(parent)
    , m_model(new StoreFolderModel(this))
    , m_list(new FileDragView<FileListView>(this))
    , m_cells(new UniformCellDelegate(*m_list)) {
    setObjectName(QStringLiteral("ShellListView1"));
    m_list->setObjectName(QStringLiteral("ShellListView1List"));
    // Screen readers name the file view by these; the report's rows reach them through its table.
    setAccessibleName(tr("Files"));
    m_list->setAccessibleName(tr("Files"));

    configureView(m_list, m_model);
    m_cells->followModel();
    // A refused rename is reported once the editor is closed: the box is modal, and the model renames
    // inside the editor's own key or focus handling.
    connect(m_model, &StoreFolderModel::renameRefused, this, [this](const QString& newName) {
        QTimer::singleShot(0, this, [newName] {
            Application::handleException(
                std::make_exception_ptr(AppError(QStringLiteral("Rename to %1 failed").arg(newName))));
        });
    });
    static_cast<FileDragView<FileListView>*>(m_list)->onStartDrag = [this] { dragOut(); };
    m_list->setResizeMode(QListView::Adjust);
    m_list->setMovement(QListView::Static);
    // Cells of one size are laid out by arithmetic, all at once: 100,000 files in a few milliseconds, and
    // laid out again before the next paint after every change, so that rows once shown stay shown.
    m_list->setUniformItemSizes(true);
    m_list->setItemDelegate(m_cells);
    m_list->installEventFilter(this);
    connect(m_list, &QAbstractItemView::doubleClicked, this, &ShellListView::open);

    addWidget(m_list);
    setViewStyle(vsList);
}

QTreeView* ShellListView::reportView() const {
    if (!m_report)
        const_cast<ShellListView*>(this)->makeReport();
    return m_report;
}

void ShellListView::whenReportMade(std::function<void(QTreeView&)> made) {
    if (m_report)
        made(*m_report);
    else
        m_reportMade.push_back(std::move(made));
}

// The report is a tree view with a header, sorted by its columns: made when it is first shown or
// asked for, so that a bar that never shows it neither builds nor lays it out.
void ShellListView::makeReport() {
    // The sorting proxy comes with the report (setting its source costs more than the rest of the list
    // view's start): the list moves onto it, keeping its selection and current item.
    m_sorted = new NaturalOrderModel(m_model, this);
    QItemSelectionModel* listSelection = m_list->selectionModel();
    const QItemSelection selected = m_sorted->mapSelectionFromSource(listSelection->selection());
    const QModelIndex current = m_sorted->mapFromSource(listSelection->currentIndex());
    m_list->setModel(m_sorted);
    delete listSelection;
    m_list->selectionModel()->select(selected, QItemSelectionModel::Select);
    m_list->selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    m_cells->followModel();

    auto* report = new FileDragView<QTreeView>(this);
    m_report = report;
    report->setObjectName(QStringLiteral("ShellListView1Report"));
    report->setAccessibleName(tr("Files"));
    configureView(report, m_sorted);
    report->onStartDrag = [this] { dragOut(); };
    // One selection for both views, so that switching the style keeps it.
    QItemSelectionModel* own = report->selectionModel();
    report->setSelectionModel(m_list->selectionModel());
    delete own;
    report->setUniformRowHeights(true);
    report->setRootIsDecorated(false);
    report->setItemsExpandable(false);
    report->setSortingEnabled(true);
    report->sortByColumn(0, Qt::AscendingOrder);
    report->header()->setSortIndicatorShown(true);
    report->installEventFilter(this);
    connect(report, &QAbstractItemView::doubleClicked, this, &ShellListView::open);
    addWidget(report);
    for (const auto& made : std::exchange(m_reportMade, {}))
        made(*report);
}

ShellListView::~ShellListView() = default;

void ShellListView::setRoot(const QString& folder) {
    m_model->setRootPath(folder);
}

QString ShellListView::root() const {
    return m_model->rootPath();
}

void ShellListView::setViewStyle(TViewStyle style) {
    m_style = style;
    switch (style) {
    case vsIcon:
        m_list->setViewMode(QListView::IconMode);
        m_list->setIconSize(QSize(kLargeIconSize, kLargeIconSize));
        m_list->setFlow(QListView::LeftToRight);
        m_list->setWrapping(true);
        m_list->setMovement(QListView::Static);
        break;
    case vsSmallIcon:
        m_list->setViewMode(QListView::ListMode);
        m_list->setIconSize(QSize(kSmallIconSize, kSmallIconSize));
        m_list->setFlow(QListView::LeftToRight);
        m_list->setWrapping(true);
        break;
    case vsList:
        m_list->setViewMode(QListView::ListMode);
        m_list->setIconSize(QSize(kSmallIconSize, kSmallIconSize));
        m_list->setFlow(QListView::TopToBottom);
        m_list->setWrapping(true);
        break;
    case vsReport:
        break;
    }
    // The list view's mode and movement setters switch dragging off with its own item moves.
    m_list->setDragEnabled(true);
    QWidget* const shown =
        style == vsReport ? static_cast<QWidget*>(reportView()) : static_cast<QWidget*>(m_list);
    const bool hadFocus = currentWidget() && currentWidget()->hasFocus();
    setCurrentWidget(shown);
    setFocusProxy(shown);
    if (hadFocus)
        shown->setFocus();
}

void ShellListView::setLauncher(ItemLauncher* launcher) {
    m_launcher = launcher ? launcher : &m_desktopLauncher;
}

QItemSelectionModel* ShellListView::selectionModel() const {
    return m_list->selectionModel();
}

QStringList ShellListView::listedNames() const {
    QStringList names;
    const QAbstractItemModel* model = m_list->model();
    const int rows = model->rowCount();
    names.reserve(rows);
    for (int row = 0; row < rows; ++row)
        names << model->index(row, 0).data().toString();
    return names;
}

QModelIndex ShellListView::indexOf(const QString& path) const {
    return toView(m_model->index(path));
}

int ShellListView::listedCount() const {
    return m_list->model()->rowCount();
}

QModelIndex ShellListView::toModel(const QModelIndex& viewIndex) const {
    return m_sorted ? m_sorted->mapToSource(viewIndex) : viewIndex;
}

QModelIndex ShellListView::toView(const QModelIndex& modelIndex) const {
    return m_sorted ? m_sorted->mapFromSource(modelIndex) : modelIndex;
}

QAbstractItemView* ShellListView::currentView() const {
    return m_style == vsReport ? static_cast<QAbstractItemView*>(m_report)
                               : static_cast<QAbstractItemView*>(m_list);
}

QModelIndexList ShellListView::selectedItems() const {
    // One index per selected row, in the order shown. A click in the list selects only the name
    // column, a click in the report the whole row: count rows, not cells.
    QModelIndexList items;
    for (const QModelIndex& index : selectionModel()->selectedIndexes()) {
        const QModelIndex name = index.siblingAtColumn(0);
        if (!items.contains(name))
            items << name;
    }
    std::sort(items.begin(), items.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    return items;
}

QModelIndex ShellListView::firstSelected() const {
    const QModelIndexList items = selectedItems();
    return items.isEmpty() ? QModelIndex() : items.first();
}

QStringList ShellListView::selectedPaths() const {
    QStringList paths;
    for (const QModelIndex& index : selectedItems())
        paths << m_model->filePath(toModel(index));
    return paths;
}

void ShellListView::open(const QModelIndex& index) {
    openAt(index, StartFolder::ItemsFolder);
}

void ShellListView::openAt(const QModelIndex& index, StartFolder start) {
    if (index.isValid())
        // Read afresh: the model's cached details miss a change of mode made after the listing.
        openItem(QFileInfo(m_model->filePath(toModel(index))), *m_launcher, start);
}

void ShellListView::openSelected() {
    open(firstSelected());
}

void ShellListView::renameSelected() {
    const QModelIndex index = firstSelected();
    if (!index.isValid())
        return;
    QAbstractItemView* view = currentView();
    view->setCurrentIndex(index);
    view->edit(index);
}

void ShellListView::copySelected() const {
    const QStringList paths = selectedPaths();
    if (paths.isEmpty())
        return;
    platform::freshenSelectionTime();
    QGuiApplication::clipboard()->setMimeData(createFileOffer(paths, FileOfferUse::Clipboard));
}

void ShellListView::dragOut() {
    const QModelIndexList items = selectedItems();
    if (items.isEmpty() || m_draggingOut)
        return;
    auto* drag = new QDrag(this);
    drag->setMimeData(createFileOffer(selectedPaths(), FileOfferUse::Drag));
    const auto icon = items.first().data(Qt::DecorationRole).value<QIcon>();
    if (!icon.isNull())
        drag->setPixmap(icon.pixmap(currentView()->iconSize()));
    // Never a move: the target gets a copy, or a link where it asks for one, and the store keeps its file.
    m_draggingOut = true;
    Q_EMIT draggingOutChanged(true);
    const QPointer<ShellListView> self(this); // the drag runs its own event loop, in which the view may go
    const Qt::DropActions offered = Qt::CopyAction | Qt::LinkAction;
    if (m_dragRunner)
        m_dragRunner(*drag, offered, Qt::CopyAction);
    else
        drag->exec(offered, Qt::CopyAction);
    if (self) {
        m_draggingOut = false;
        Q_EMIT draggingOutChanged(false);
    }
}

void ShellListView::pasteIntoRoot() {
    const QString folder = root();
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    if (folder.isEmpty() || !mime || !mime->hasUrls() || !m_copyIn)
        return;
    m_copyIn(pasteRequests(mime->urls(), folder));
}

void ShellListView::trashSelected() {
    const QStringList paths = selectedPaths();
    QString firstReason;
    QString firstName;
    int failed = 0;
    for (const QString& path : paths) {
        QString reason;
        if (platform::moveToTrash(path, reason))
            continue;
        if (failed++ == 0) {
            firstReason = reason;
            firstName = platform::shownName(QFileInfo(path).fileName());
        }
    }
    if (failed == 1)
        Q_EMIT trashFailed(tr("%1 not moved to the trash: %2").arg(firstName, firstReason));
    else if (failed > 1)
        Q_EMIT trashFailed(
            tr("%1 of %2 files not moved to the trash: %3").arg(failed).arg(paths.size()).arg(firstReason));
}

QMenu* ShellListView::createItemMenu() {
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("ShellListView1ItemMenu"));
    const auto add = [this, menu](const QString& name, const QString& text, auto command) {
        QAction* action = menu->addAction(text);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, command);
        return action;
    };
    add(QStringLiteral("itemOpen"), tr("&Open"), &ShellListView::openSelected);
    menu->addSeparator();
    add(QStringLiteral("itemRename"), tr("Rena&me"), &ShellListView::renameSelected);
    add(QStringLiteral("itemCopy"), tr("&Copy"), &ShellListView::copySelected);
    QAction* paste = add(QStringLiteral("itemPaste"), tr("&Paste"), &ShellListView::pasteIntoRoot);
    const QMimeData* clip = QGuiApplication::clipboard()->mimeData();
    paste->setEnabled(clip && clip->hasUrls() && m_copyIn);
    menu->addSeparator();
    add(QStringLiteral("itemTrash"), tr("Move to &Trash"), &ShellListView::trashSelected);
    return menu;
}

bool ShellListView::itemMenuAt(QPoint globalPos) const {
    const QAbstractItemView* view = currentView();
    const QModelIndex index = view->indexAt(view->viewport()->mapFromGlobal(globalPos));
    return index.isValid() && selectionModel()->isSelected(index.siblingAtColumn(0));
}

bool ShellListView::canPaste() const {
    const QMimeData* clip = QGuiApplication::clipboard()->mimeData();
    return clip && clip->hasUrls() && !root().isEmpty() && m_copyIn &&
           !pasteRequests(clip->urls(), root()).isEmpty();
}

void ShellListView::contextMenuEvent(QContextMenuEvent* event) {
    if (!itemMenuAt(event->globalPos())) {
        // Left to the parent panel, which shows the bar's command menu.
        event->ignore();
        return;
    }
    QMenu* menu = createItemMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
    event->accept();
}

bool ShellListView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            openAt(firstSelected(), StartFolder::NoneNamed);
            return true;
        }
        // The item views' own Copy puts the current item's name on the clipboard as text; here the
        // keys copy and paste the items themselves, as the item menu does (Ctrl+C, Ctrl+Insert;
        // Ctrl+V, Shift+Insert).
        if (key->matches(QKeySequence::Copy)) {
            copySelected();
            return true;
        }
        if (key->matches(QKeySequence::Paste)) {
            pasteIntoRoot();
            return true;
        }
    }
    return QStackedWidget::eventFilter(watched, event);
}
