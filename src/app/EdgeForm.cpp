// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "app/EdgeForm.h"

#include "about/AboutWindow.h"
#include "app/AppIcon.h"
#include "app/ApplicationTitle.h"
#include "app/BarLayout.h"
#include "app/BarMenuTrigger.h"
#include "app/CommandMenu.h"
#include "app/FileViewPaste.h"
#include "app/TrayIcon.h"
#include "copying/StoreCopier.h"
#include "drops/DragEnterWatch.h"
#include "drops/DropReporter.h"
#include "drops/DropSite.h"
#include "drops/StoreDrops.h"
#include "fileview/ShellListView.h"
#include "fileview/ViewStyle.h"
#include "store/StoreFolder.h"
#include "textbox/TextView.h"
#include "textbox/TextViewAccessible.h"

#include "desktop/DockingPlan.h"
#include "framework/Panel.h"
#include "framework/ScreenSource.h"
#include "framework/Timer.h"
#include "look/GradientPanel.h"
#include "platform/DesktopNotifier.h"
#include "platform/SizeIndependentShape.h"
#include "platform/WindowPlatform.h"
#include "settings/WindowStateSaver.h"
#include "titleline/TitleLine.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QProgressBar>
#include <QSplitter>
#include <QTreeView>
#include <QVBoxLayout>

#include <cstdio>

namespace {

// The place and size the main window is stored with; docking replaces all but the thickness.
constexpr int kStoredOpenThickness = 95; // the bar's thickness at every start
constexpr int kStoredWidth = 792;
constexpr int kStoredLeft = 592;
constexpr int kStoredTop = 111;

constexpr int kTextBoxWidth = 113;
constexpr int kSplitterWidth = 3;
constexpr int kSplitterMinimum = 50;

std::unique_ptr<QWidget> makeBarWindow() {
    auto window =
        std::make_unique<QWidget>(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    window->setObjectName(QStringLiteral("EdgeForm"));
    window->setWindowTitle(QStringLiteral("Ledgewin"));
    window->setAccessibleName(QStringLiteral("Ledgewin"));
    window->setMouseTracking(true);
    window->setAttribute(Qt::WA_QuitOnClose, false);
    return window;
}

template <typename W> W* named(W* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

EdgeForm::EdgeForm(Services services, QObject* parent)
    : QObject(parent)
    , m_services(services)
    , m_form(std::make_unique<Form>(makeBarWindow(), services.screen)) {
    buildComposition();
    // Bound before the edge bar puts its handler in front: every re-dock and resize reaches it.
    m_form->events.onResize = TNotifyEvent([this](QObject*) { followDockedEdge(); });
    m_edgeBar = std::make_unique<EdgeBar>(
        EdgeBar::Parts{*m_form, *m_outerPanel, *m_tickTimer, *m_menu->keepOpenItem, *m_menu->autoCloseItem},
        this);

    wireCommands();
    wireDrops();
    // The tray icon is made with the window; it enters the notification area once the loop runs.
    m_trayIcon =
        new TrayIcon(*m_menu->popupMenu, m_form->window(), services.screen, appIcon(), &m_form->window());
    // Where notifications are the tray icon's balloon, the drop reports need the icon.
    DesktopNotifier::useTrayIcon(&m_trayIcon->icon());

    m_form->setMainForm(true);
    m_form->onCreate = TNotifyEvent([this](QObject* s) { setUpOnCreate(s); });
    m_form->onShow = TNotifyEvent([this](QObject* s) { setUpOnShow(s); });
    m_form->onCloseQuery = TCloseQueryEvent([this](QObject* s, bool& c) { confirmClose(s, c); });
    // The saver puts its steps in front of the creation, show and close events bound above.
    m_stateSaver = new WindowStateSaver(*m_form, services.settings, services.feedback, m_form.get());
}

EdgeForm::~EdgeForm() {
    DesktopNotifier::useTrayIcon(nullptr);
    // The parts go before this object's filter would: the window's last hide events must not reach it.
    m_outerPanel->removeEventFilter(this);
    m_menu->popupMenu->removeEventFilter(this);
    m_menu->viewStyleMenu->removeEventFilter(this);
}

TextDocument& EdgeForm::textBoxDocument() {
    return *m_textBox->document();
}

void EdgeForm::buildComposition() {
    QWidget& window = m_form->window();
    // The stored place and size; the first docking replaces all but the thickness.
    m_form->setBounds(kStoredLeft, kStoredTop, kStoredWidth, kStoredOpenThickness);

    auto* outer = new QHBoxLayout(&window);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    // The default constraint would clamp the window to the layout's minimum and keep it from closing.
    outer->setSizeConstraint(QLayout::SetNoConstraint);

    m_outerPanel = named(new Panel(Panel::Bevels::OuterAndInner, &window), "efPanel");
    m_outerPanel->setMouseTracking(true);
    m_outerPanel->enableEvents();
    m_outerPanel->setMinimumSize(0, 0);
    outer->addWidget(m_outerPanel, 1);

    m_rightBevel = named(new Panel(Panel::Bevels::Outer, &window), "pnlRight");
    m_rightBevel->setFixedWidth(1);
    // Qt drops a button-less move over a child that does not track the mouse instead of passing it to
    // the window. While the bar is closed the layout centres this bevel in the strip, so a touch on that
    // column would not open the bar: let the window see the pointer through it.
    m_rightBevel->setAttribute(Qt::WA_TransparentForMouseEvents);
    outer->addWidget(m_rightBevel);
    // The bevel belongs to the open bar; on the closed strip it would be a grey dot in the middle.
    m_outerPanel->installEventFilter(this);

    auto* panelLayout = new QVBoxLayout(m_outerPanel);
    panelLayout->setContentsMargins(2, 2, 2, 2);
    panelLayout->setSpacing(0);
    panelLayout->setSizeConstraint(QLayout::SetNoConstraint);
    auto* shading = named(new GradientPanel(m_outerPanel), "pnlMain_lw");
    m_innerPanel = shading;
    m_innerPanel->setMinimumSize(0, 0);
    m_innerPanel->setMouseTracking(true);
    panelLayout->addWidget(m_innerPanel);

    auto* mainLayout = new QVBoxLayout(m_innerPanel);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->setSpacing(0);
    mainLayout->setSizeConstraint(QLayout::SetNoConstraint);
    m_titleLine = named(new QLabel(QStringLiteral("Ledgewin Vs. 1.0"), m_innerPanel), "lbltop");
    m_titleLine->setFixedHeight(titleLineHeight(m_titleLine->fontMetrics()));
    shading->setTitle(m_titleLine);
    // Qt drops a plain move over a child that does not track the mouse; with tracking on, the label and
    // the inner panel ignore the move and Qt passes it up to m_outerPanel, which sets the edge cursors.
    m_titleLine->setMouseTracking(true);
    m_titleLine->setAttribute(Qt::WA_TranslucentBackground);
    m_titleLine->setContentsMargins(2, 0, 0, 0);
    mainLayout->addWidget(m_titleLine);
    m_titleMessages = new TitleLine(*m_titleLine, TitleLine::kFlashMs, this);

    m_splitter = named(new QSplitter(Qt::Horizontal, m_innerPanel), "Splitter1");
    m_splitter->setHandleWidth(kSplitterWidth);
    m_splitter->setOpaqueResize(false); // a line shows the new place; the width applies on release
    m_splitter->setMinimumSize(0, 0);
    // The edge cursors go on the window and m_outerPanel, and a child that sets no cursor of its own shows
    // its parent's. The splitter and everything in it take their own presses, so they show their own
    // cursors: the arrow, the text area its I-beam and the handle its split cursor, which they set.
    m_splitter->setCursor(Qt::ArrowCursor);
    mainLayout->addWidget(m_splitter, 1);

    // Plain text that lays out only the lines it shows, so that a drop of megabytes of text stays quick.
    TextViewAccessible::install(); // screen readers reach the box through it
    m_textBox = named(new TextView(m_splitter), "RichEdit1");
    m_textBox->setAccessibleName(tr("Text box"));
    m_textBox->setPlainText(tr("Your text box"));
    m_textBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_textBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_textBox->setMinimumWidth(kSplitterMinimum); // narrower than this collapses it to nothing
    m_splitter->addWidget(m_textBox);

    m_fileView = new ShellListView(m_splitter);
    m_fileView->setMinimumWidth(kSplitterMinimum);
    m_splitter->addWidget(m_fileView);
    // What the file view could not move to the trash shows on the title line.
    connect(m_fileView, &ShellListView::trashFailed, m_titleMessages, &TitleLine::flash);
    m_splitter->setCollapsible(0, true);
    m_splitter->setCollapsible(1, false);
    m_splitter->setSizes({kTextBoxWidth, kStoredWidth});
    m_splitter->setStretchFactor(1, 1);
    QWidget::setTabOrder(m_textBox, m_fileView);

    m_tickTimer = new Timer(this);
    m_tickTimer->setObjectName(QStringLiteral("efTimer"));

    m_menu = std::make_unique<CommandMenu>(window);
}

void EdgeForm::wireCommands() {
    auto on = [this](QAction* action, void (EdgeForm::*handler)(QObject*)) {
        connect(action, &QAction::triggered, this, [this, action, handler] { (this->*handler)(action); });
    };
    QAction* keepOpen = m_menu->keepOpenItem;
    QAction* autoClose = m_menu->autoCloseItem;
    connect(keepOpen, &QAction::triggered, this, [this, keepOpen] { m_edgeBar->keepOpenChosen(keepOpen); });
    connect(autoClose, &QAction::triggered, this,
            [this, autoClose] { m_edgeBar->autoCloseChosen(autoClose); });
    on(m_menu->aboutItem, &EdgeForm::aboutChosen);
    on(m_menu->exitItem, &EdgeForm::exitChosen);
    const ViewStyleActions styleItems = viewStyleActions();
    for (const ViewStyleEntry& entry : kViewStyleTable) {
        const TViewStyle style = entry.style;
        connect(styleItems.*entry.item, &QAction::triggered, this, [this, style] { viewStyleChosen(style); });
    }

    // The file view keeps its own item menu over a selected item; elsewhere on it the bar's menu opens,
    // with Paste while the clipboard holds files.
    auto passesOn = [this](QWidget* w, QPoint at) {
        auto* view = m_fileView;
        return !(view && (w == view || view->isAncestorOf(w)) && view->itemMenuAt(at));
    };
    m_menuTrigger = new BarMenuTrigger(*m_menu->popupMenu, m_form->window(), *m_innerPanel, passesOn, this);
    new FileViewPaste(*m_menu, *m_menuTrigger, *m_fileView, this);
}

void EdgeForm::wireDrops() {
    m_drops = new StoreDrops(*m_innerPanel, *m_textBox, this);
    StoreCopier& copier = m_drops->copier();
    auto* progress = copier.createProgressBar(m_innerPanel);
    progress->setFixedHeight(progressBarHeight(progress->fontMetrics()));
    m_innerPanel->layout()->addWidget(progress);
    // Paste copies the way a drop does: off the GUI thread, with the progress bar and the outcome.
    m_fileView->setCopyIn([this](const QList<CopyRequest>& copies) { m_drops->copyIn(copies); });
    // What the user must hear about a drop shows on the title line for a while, once per drop.
    auto* reporter = new DropReporter(copier, *m_titleMessages, QString::fromLatin1(kApplicationTitle), this);
    connect(m_drops, &StoreDrops::copiesQueued, reporter, &DropReporter::expectDrop);
    connect(&m_drops->site(), &DropSite::unreadableDrop, reporter, &DropReporter::tellUnreadable);
    connect(m_drops, &StoreDrops::dropFailed, reporter, &DropReporter::tellUnreadable);

    // The file view's item views would otherwise take drags themselves (icon mode moves items).
    DropSite& site = m_drops->site();
    site.addTarget(m_fileView->listView()->viewport());
    m_fileView->whenReportMade([&site](QTreeView& report) { site.addTarget(report.viewport()); });
    site.refuseDragsFrom(m_fileView);
    // A drag that reaches the closed strip opens the bar, so the user can drop without opening it first.
    auto* stripWatch = new DragEnterWatch(&m_form->window(), this);
    connect(stripWatch, &DragEnterWatch::dragEntered, this, [this] {
        if (!m_edgeBar->isOpen())
            m_edgeBar->setOpen(true);
    });

    // The edge bar is told whenever something that keeps the bar in use begins or ends.
    connect(m_drops, &StoreDrops::busyChanged, this, &EdgeForm::updateBusy);
    connect(m_fileView, &ShellListView::draggingOutChanged, this, &EdgeForm::updateBusy);
    // A menu keeps the bar in use while its popup is on the screen. Its show and hide events tell, not
    // aboutToShow/aboutToHide: a tray host that shows the exported menu itself sends those unpaired.
    m_menu->popupMenu->installEventFilter(this);
    m_menu->viewStyleMenu->installEventFilter(this);
}

void EdgeForm::updateBusy() {
    m_edgeBar->setBusy(m_drops->busy() || m_fileView->draggingOut() || m_menu->popupMenu->isVisible() ||
                       m_menu->viewStyleMenu->isVisible());
}

void EdgeForm::followDockedEdge() {
    const Qt::Orientation orientation = splitterOrientation(m_form->align());
    if (m_splitter->orientation() == orientation)
        return;
    m_splitter->setOrientation(orientation);
    // The minimum applies along the splitter; across it the panes take what the bar has.
    const QSize minimum =
        orientation == Qt::Horizontal ? QSize(kSplitterMinimum, 0) : QSize(0, kSplitterMinimum);
    m_textBox->setMinimumSize(minimum);
    m_fileView->setMinimumSize(minimum);
    m_splitter->setSizes({kTextBoxWidth, kStoredWidth});
}

bool EdgeForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_outerPanel &&
        (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent))
        m_rightBevel->setVisible(event->type() == QEvent::ShowToParent);
    if (m_menu && (watched == m_menu->popupMenu || watched == m_menu->viewStyleMenu) &&
        (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        updateBusy();
    return QObject::eventFilter(watched, event);
}

ViewStyleActions EdgeForm::viewStyleActions() const {
    return {m_menu->largeIconsItem, m_menu->smallIconsItem, m_menu->listItem, m_menu->reportItem};
}

void EdgeForm::viewStyleChosen(TViewStyle style) {
    chooseViewStyle(style, m_services.settings, *m_fileView, viewStyleActions());
}

void EdgeForm::aboutChosen(QObject*) {
    if (!m_about && m_makeAbout) {
        m_about = m_makeAbout();
        // No window of the program has a task-bar entry, on any showing.
        if (m_about)
            m_services.platform.keepOffTaskbar(*m_about);
    }
    if (m_about)
        m_about->showAbout();
}

void EdgeForm::setUpOnCreate(QObject*) {
    m_edgeBar->attach();
    m_storeFolder =
        m_services.storeFolder.isEmpty() ? tempDirFor(m_services.exePath) : m_services.storeFolder;
    m_drops->setStoreFolder(m_storeFolder);
    SystemFolderOps ops;
    m_fileView->setRoot(
        setUpStoreFolder(m_storeFolder, ops, m_services.feedback, QString::fromLatin1(kApplicationTitle)));
}

void EdgeForm::removeCopyLeftovers() {
    m_drops->copier().removeLeftovers(m_storeFolder);
}

void EdgeForm::setUpOnShow(QObject*) {
    const DockingPlan plan = dockingPlanFor(m_services.platform.desktopFacts());
    m_services.platform.makeDesktopBar(m_form->window(), plan.window);
    if (!plan.canDock)
        reportNoDocking(plan.problem);
    // The bar grows under a drag that reaches its strip; the drag source must see it grow.
    setSizeIndependentShape(m_form->window());
    restoreViewStyle(m_services.settings, *m_fileView, viewStyleActions());
}

void EdgeForm::reportNoDocking(const QString& problem) {
    std::fprintf(stderr, "ledgewin: %s\n", qPrintable(problem));
    m_titleMessages->showMessage(problem);
    // Closed, the bar would be a 3-pixel line wherever the desktop put the window: it stays open.
    m_edgeBar->keepOpenChosen(m_menu->keepOpenItem);
}

void EdgeForm::confirmClose(QObject*, bool& canClose) {
    canClose = true;
}

void EdgeForm::exitChosen(QObject*) {
    m_form->close();
}
