// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// The file view of the store folder: its files and folders (nothing hidden) in natural name order,
// reloading by itself when names in the folder change, in one of four view styles. Items open with
// their default action; a right-click on a selected item offers the item commands, and one anywhere
// else is left to the parent, which shows the bar's command menu. The selected items can be dragged
// out to other programs together, as copies or links; the stored files always stay.

#include "fileview/ViewStyle.h"
#include "launching/ItemLauncher.h"

#include <QModelIndexList>
#include <QStackedWidget>

#include <functional>
#include <vector>

class QAbstractItemView;
class QDrag;
class QItemSelectionModel;
class QListView;
class QMenu;
class QTreeView;
class NaturalOrderModel;
class StoreFolderModel;
struct CopyRequest;
class UniformCellDelegate;

class ShellListView final : public QStackedWidget, public ViewStyleTarget {
    Q_OBJECT
public:
    explicit ShellListView(QWidget* parent = nullptr);
    ~ShellListView() override;

    // The folder whose files are listed, watched for changes from now on. Lists nothing until set.
    void setRoot(const QString& folder);
    QString root() const;

    void setViewStyle(TViewStyle style) override;
    TViewStyle viewStyle() const { return m_style; }

    // Who opens items; null restores the desktop's own. The view does not take ownership.
    void setLauncher(ItemLauncher* launcher);
    // Who copies pasted files into the folder, off the GUI thread (the drops' copier, which shows the
    // progress and tells the outcome). Without one, Paste does nothing.
    using CopyIn = std::function<void(const QList<CopyRequest>& copies)>;
    void setCopyIn(CopyIn copyIn) { m_copyIn = std::move(copyIn); }

    // The file names listed, in the order shown, and how many there are.
    QStringList listedNames() const;
    int listedCount() const;

    // The item commands.
    void openSelected();
    void renameSelected();
    void copySelected() const;
    void pasteIntoRoot();
    // Moves the selected files to the desktop's trash; those that cannot go stay, told by trashFailed.
    void trashSelected();

    // A drag of the selected items out of the view is under way (the drag started here and has not
    // ended yet).
    bool draggingOut() const { return m_draggingOut; }

    // Runs a drag that the view has prepared: QDrag::exec with the effects offered and the default one,
    // unless tests put their own in (drags cannot run on the offscreen platform).
    using DragRunner =
        std::function<Qt::DropAction(QDrag&, Qt::DropActions offered, Qt::DropAction preferred)>;
    void setDragRunner(DragRunner runner) { m_dragRunner = std::move(runner); }

    StoreFolderModel* model() const { return m_model; }
    // The index the views use for the file at path (invalid when it is not listed).
    QModelIndex indexOf(const QString& path) const;
    QItemSelectionModel* selectionModel() const;
    QListView* listView() const { return m_list; }
    // The report style's view, made on first use.
    QTreeView* reportView() const;
    // Calls `made` with the report's view once it exists (at once when it does already).
    void whenReportMade(std::function<void(QTreeView&)> made);

    // The menu a right-click on a selection opens (the caller owns it).
    QMenu* createItemMenu();
    // Whether a menu request at the screen point opens the item menu: a selected item lies under it
    // (the context-menu key's request lies on the current item). Elsewhere the bar's menu opens.
    bool itemMenuAt(QPoint globalPos) const;
    // The clipboard holds files or folders that Paste can copy into the store folder.
    bool canPaste() const;

Q_SIGNALS:
    // Some of the selected files could not be moved to the trash: one message for the whole command.
    void trashFailed(const QString& message);
    // A drag of the view's files to another program began (true) or ended (false).
    void draggingOutChanged(bool draggingOut);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QModelIndexList selectedItems() const;
    QStringList selectedPaths() const;
    QModelIndex firstSelected() const;
    void open(const QModelIndex& index);
    void openAt(const QModelIndex& index, StartFolder start);
    QAbstractItemView* currentView() const;
    void dragOut();
    void makeReport();
    // The views' rows (the list's model is the views' model) and the store model's: one and the same
    // until the report's sorting is made.
    QModelIndex toModel(const QModelIndex& viewIndex) const;
    QModelIndex toView(const QModelIndex& modelIndex) const;

    StoreFolderModel* m_model;
    NaturalOrderModel* m_sorted = nullptr; // made with the report: only it sorts by other columns
    QListView* m_list;
    UniformCellDelegate* m_cells;
    QTreeView* m_report = nullptr;
    std::vector<std::function<void(QTreeView&)>> m_reportMade;
    TViewStyle m_style = vsList;
    DesktopLauncher m_desktopLauncher;
    ItemLauncher* m_launcher = &m_desktopLauncher;
    CopyIn m_copyIn;
    bool m_draggingOut = false;
    DragRunner m_dragRunner;
};
