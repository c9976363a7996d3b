#include "app/EdgeForm.h"

#include "about/AboutWindow.h"
#include "app/AppIcon.h"
#include "app/BarLayout.h"
#include "app/BarMenuTrigger.h"
#include "app/CommandMenu.h"
#include "app/TrayIcon.h"
#include "store/DragEnterWatch.h"
#include "store/DropDecoder.h"
#include "store/DropHandler.h"
#include "store/DropReporter.h"
#include "store/DropSite.h"
#include "store/ShellListView.h"
#include "store/StoreCopier.h"
#include "store/StoreFolder.h"
#include "store/ViewStyle.h"

#include "framework/Constants.h"
#include "framework/GradientPanel.h"
#include "framework/IconTheme.h"
#include "framework/Panel.h"
#include "framework/ScreenSource.h"
#include "framework/StatusFlash.h"
#include "framework/Timer.h"
#include "platform/SizeIndependentShape.h"
#include "platform/WindowPlatform.h"
#include "settings/WindowStateSaver.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSplitter>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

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
    useDesktopIconTheme();
    buildComposition();
    // Bound before the edge bar puts its handler in front: every re-dock and resize reaches it.
    m_form->events.OnResize = TNotifyEvent([this](QObject*) { followDockedEdge(); });
    m_edgeBar = std::make_unique<EdgeBar>(
        EdgeBar::Parts{*m_form, *efPanel, *efTimer, *pupKeepOpen, *pupAutoClose}, this);

    wireCommands();
    wireDrops();
    // The tray icon appears while the window is being put together, before its creation step.
    RzTrayIcon1 =
        new TrayIcon(*m_menu->pupTray, m_form->window(), services.screen, appIcon(), &m_form->window());

    m_form->setMainForm(true);
    m_form->OnCreate = TNotifyEvent([this](QObject* s) { FormCreate(s); });
    m_form->OnShow = TNotifyEvent([this](QObject* s) { FormShow(s); });
    m_form->OnCloseQuery = TCloseQueryEvent([this](QObject* s, bool& c) { FormCloseQuery(s, c); });
    // The saver puts its steps in front of the creation, show and close events bound above.
    RzFormState1 = new WindowStateSaver(*m_form, services.ini1, services.feedback, m_form.get());
}

EdgeForm::~EdgeForm() = default;

void EdgeForm::buildComposition() {
    QWidget& window = m_form->window();
    // The stored place and size; the first docking replaces all but the thickness.
    m_form->setBounds(kStoredLeft, kStoredTop, kStoredWidth, kStoredOpenThickness);

    auto* outer = new QHBoxLayout(&window);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    // The default constraint would clamp the window to the layout's minimum and keep it from closing.
    outer->setSizeConstraint(QLayout::SetNoConstraint);

    efPanel = named(new Panel(Panel::Bevels::OuterAndInner, &window), "efPanel");
    efPanel->setMouseTracking(true);
    efPanel->enableEvents();
    efPanel->events.OnMouseMove =
        TMouseMoveEvent([this](QObject* s, TShiftState sh, int x, int y) { efPanelMouseMove(s, sh, x, y); });
    efPanel->setMinimumSize(0, 0);
    outer->addWidget(efPanel, 1);

    pnlRight = named(new Panel(Panel::Bevels::Outer, &window), "pnlRight");
    pnlRight->setFixedWidth(1);
    // Qt drops a button-less move over a child that does not track the mouse instead of passing it to
    // the window. While the bar is closed the layout centres this bevel in the strip, so a touch on that
    // column would not open the bar: let the window see the pointer through it.
    pnlRight->setAttribute(Qt::WA_TransparentForMouseEvents);
    outer->addWidget(pnlRight);
    // The bevel belongs to the open bar; on the closed strip it would be a grey dot in the middle.
    efPanel->installEventFilter(this);

    auto* panelLayout = new QVBoxLayout(efPanel);
    panelLayout->setContentsMargins(2, 2, 2, 2);
    panelLayout->setSpacing(0);
    panelLayout->setSizeConstraint(QLayout::SetNoConstraint);
    auto* shading = named(new GradientPanel(efPanel), "pnlMain_lw");
    pnlMain_lw = shading;
    pnlMain_lw->setMinimumSize(0, 0);
    pnlMain_lw->setMouseTracking(true);
    panelLayout->addWidget(pnlMain_lw);

    auto* mainLayout = new QVBoxLayout(pnlMain_lw);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->setSpacing(0);
    mainLayout->setSizeConstraint(QLayout::SetNoConstraint);
    lbltop = named(new QLabel(QStringLiteral("Ledgewin Vs. 1.0"), pnlMain_lw), "lbltop");
    lbltop->setFixedHeight(titleLineHeight(lbltop->fontMetrics()));
    shading->setTitle(lbltop);
    // Qt drops a plain move over a child that does not track the mouse; with tracking on, the label and
    // the inner panel ignore the move and Qt passes it up to efPanel, which sets the edge cursors.
    lbltop->setMouseTracking(true);
    lbltop->setAttribute(Qt::WA_TranslucentBackground);
    lbltop->setContentsMargins(2, 0, 0, 0);
    mainLayout->addWidget(lbltop);

    Splitter1 = named(new QSplitter(Qt::Horizontal, pnlMain_lw), "Splitter1");
    Splitter1->setHandleWidth(kSplitterWidth);
    Splitter1->setOpaqueResize(false); // a line shows the new place; the width applies on release
    Splitter1->setMinimumSize(0, 0);
    // The edge cursors go on the window and efPanel, and a child that sets no cursor of its own shows
    // its parent's. The splitter and everything in it take their own presses, so they show their own
    // cursors: the arrow, the text area its I-beam and the handle its split cursor, which they set.
    Splitter1->setCursor(Qt::ArrowCursor);
    mainLayout->addWidget(Splitter1, 1);

    // Plain text laid out a block at a time, so that a drop of megabytes of text stays quick.
    RichEdit1 = named(new QPlainTextEdit(Splitter1), "RichEdit1");
    RichEdit1->setAccessibleName(tr("Text box"));
    RichEdit1->setPlainText(QStringLiteral("Your text box"));
    RichEdit1->setLineWrapMode(QPlainTextEdit::NoWrap);
    RichEdit1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEdit1->setMinimumWidth(kSplitterMinimum); // narrower than this collapses it to nothing
    Splitter1->addWidget(RichEdit1);

    ShellListView1 = new ShellListView(Splitter1);
    ShellListView1->setMinimumWidth(kSplitterMinimum);
    Splitter1->addWidget(ShellListView1);
    Splitter1->setCollapsible(0, true);
    Splitter1->setCollapsible(1, false);
    Splitter1->setSizes({kTextBoxWidth, kStoredWidth});
    Splitter1->setStretchFactor(1, 1);
    QWidget::setTabOrder(RichEdit1, ShellListView1);

    efTimer = new Timer(this);
    efTimer->setObjectName(QStringLiteral("efTimer"));

    m_menu = std::make_unique<CommandMenu>(window);
    pupKeepOpen = m_menu->pupKeepOpen;
    pupAutoClose = m_menu->pupAutoClose;
}

void EdgeForm::wireCommands() {
    auto on = [this](QAction* action, void (EdgeForm::*handler)(QObject*)) {
        connect(action, &QAction::triggered, this, [this, action, handler] { (this->*handler)(action); });
    };
    connect(pupKeepOpen, &QAction::triggered, this, [this] { m_edgeBar->pupKeepOpenClick(pupKeepOpen); });
    connect(pupAutoClose, &QAction::triggered, this, [this] { m_edgeBar->pupAutoCloseClick(pupAutoClose); });
    on(m_menu->pupAbout, &EdgeForm::pupAboutClick);
    on(m_menu->pupExit, &EdgeForm::pupExitClick);
    on(m_menu->pupVwLargeIcons, &EdgeForm::pupVwLargeIconsClick);
    on(m_menu->pupVwSmallIcons, &EdgeForm::pupVwSmallIconsClick);
    on(m_menu->pupVwList, &EdgeForm::pupVwListClick);
    on(m_menu->pupVwReport, &EdgeForm::pupVwReportClick);

    // The file view keeps its own item menu while an item is selected.
    auto passesOn = [this](QWidget* w) {
        auto* view = ShellListView1;
        return !(view && (w == view || view->isAncestorOf(w)) && fileViewHasSelection());
    };
    m_menuTrigger = new BarMenuTrigger(*m_menu->pupTray, m_form->window(), *pnlMain_lw, passesOn, this);
}

void EdgeForm::wireDrops() {
    copier = new StoreCopier(this);
    auto* progress = copier->createProgressBar(pnlMain_lw);
    progress->setFixedHeight(progressBarHeight(progress->fontMetrics()));
    pnlMain_lw->layout()->addWidget(progress);
    // What the user must hear about a copy shows on the title line for a while.
    new DropReporter(*copier, *new StatusFlash(*lbltop, StatusFlash::kShowMs, this),
                     QString::fromLatin1(kApplicationTitle), this);

    DropTextTarget1 = new DropSite(pnlMain_lw, this);
    DropTextTarget1->setHandler([this](const DropData& d) { DropTextTarget1Drop(d); });
    // The file view's item views would otherwise take drags themselves (icon mode moves items).
    DropTextTarget1->addTarget(ShellListView1->listView()->viewport());
    ShellListView1->whenReportMade(
        [site = DropTextTarget1](QTreeView& report) { site->addTarget(report.viewport()); });
    DropTextTarget1->refuseDragsFrom(ShellListView1);
    // A drag that reaches the closed strip opens the bar, so the user can drop without opening it first.
    auto* stripWatch = new DragEnterWatch(&m_form->window(), this);
    connect(stripWatch, &DragEnterWatch::dragEntered, this, [this] {
        if (!m_edgeBar->isOpen())
            m_edgeBar->efSetOpen(true);
    });

    m_edgeBar->busy = [this] {
        return copier->busy() || DropTextTarget1->dragActive() || ShellListView1->draggingOut() ||
               m_menu->pupTray->isVisible() || m_menu->View1Menu->isVisible();
    };
}

void EdgeForm::followDockedEdge() {
    const Qt::Orientation orientation = splitterOrientation(m_form->align());
    if (Splitter1->orientation() == orientation)
        return;
    Splitter1->setOrientation(orientation);
    // The minimum applies along the splitter; across it the panes take what the bar has.
    const QSize minimum =
        orientation == Qt::Horizontal ? QSize(kSplitterMinimum, 0) : QSize(0, kSplitterMinimum);
    RichEdit1->setMinimumSize(minimum);
    ShellListView1->setMinimumSize(minimum);
    Splitter1->setSizes({kTextBoxWidth, kStoredWidth});
}

bool EdgeForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == efPanel &&
        (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent))
        pnlRight->setVisible(event->type() == QEvent::ShowToParent);
    return QObject::eventFilter(watched, event);
}

bool EdgeForm::fileViewHasSelection() const {
    return ShellListView1->selectionModel()->hasSelection();
}

ViewStyleActions EdgeForm::viewStyleActions() const {
    return {m_menu->pupVwLargeIcons, m_menu->pupVwSmallIcons, m_menu->pupVwList, m_menu->pupVwReport};
}

void EdgeForm::pupVwLargeIconsClick(QObject*) {
    chooseViewStyle(vsIcon, m_services.ini1, *ShellListView1, viewStyleActions());
}

void EdgeForm::pupVwSmallIconsClick(QObject*) {
    chooseViewStyle(vsSmallIcon, m_services.ini1, *ShellListView1, viewStyleActions());
}

void EdgeForm::pupVwListClick(QObject*) {
    chooseViewStyle(vsList, m_services.ini1, *ShellListView1, viewStyleActions());
}

void EdgeForm::pupVwReportClick(QObject*) {
    chooseViewStyle(vsReport, m_services.ini1, *ShellListView1, viewStyleActions());
}

void EdgeForm::DropTextTarget1Drop(const DropData& drop) {
    applyDropOutcome(dropOutcome(drop.text, drop.files, drop.url, TempDir), *RichEdit1, MemoFile, MemoURL,
                     *copier);
}

void EdgeForm::pupAboutClick(QObject*) {
    if (!m_about && m_makeAbout) {
        m_about = m_makeAbout();
        // No window of the program has a task-bar entry, on any showing.
        if (m_about)
            m_services.platform.keepOffTaskbar(*m_about);
    }
    if (m_about)
        m_about->showAbout();
}

void EdgeForm::FormCreate(QObject*) {
    m_edgeBar->efInit();
    TempDir = m_services.storeFolder.isEmpty() ? tempDirFor(m_services.exePath) : m_services.storeFolder;
    SystemFolderOps ops;
    ShellListView1->setRoot(
        setUpStoreFolder(TempDir, ops, m_services.feedback, QString::fromLatin1(kApplicationTitle)));
}

void EdgeForm::FormShow(QObject*) {
    m_services.platform.makeDesktopBar(m_form->window());
    // The bar grows under a drag that reaches its strip; the drag source must see it grow.
    setSizeIndependentShape(m_form->window());
    restoreViewStyle(m_services.ini1, *ShellListView1, viewStyleActions());
}

void EdgeForm::FormCloseQuery(QObject*, bool& canClose) {
    canClose = true;
}

void EdgeForm::pupExitClick(QObject*) {
    m_form->close();
}

void EdgeForm::efPanelMouseMove(QObject*, TShiftState, int, int) {}
