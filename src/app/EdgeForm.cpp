#include "app/EdgeForm.h"

#include "framework/Constants.h"
#include "framework/Panel.h"
#include "framework/GradientPanel.h"
#include "framework/ScreenSource.h"
#include "framework/Timer.h"
#include "platform/WindowPlatform.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

constexpr int kTitleHeight = 13;
constexpr int kTextBoxWidth = 113;
constexpr int kSplitterWidth = 3;
constexpr int kSplitterMinimum = 50;

std::unique_ptr<QWidget> makeBarWindow()
{
    auto window = std::make_unique<QWidget>(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    window->setObjectName(QStringLiteral("EdgeForm"));
    window->setWindowTitle(QStringLiteral("Ledgewin"));
    window->setMouseTracking(true);
    window->setAttribute(Qt::WA_QuitOnClose, false);
    return window;
}

template <typename W>
W* named(W* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

EdgeForm::EdgeForm(Services services, QObject* parent)
    : QObject(parent)
    , m_services(services)
    , m_form(std::make_unique<Form>(makeBarWindow(), services.screen))
{
    buildComposition();
    m_edgeBar = std::make_unique<EdgeBar>(
        EdgeBar::Parts{*m_form, *efPanel, *efTimer, *pupKeepOpen, *pupAutoClose}, this);

    m_form->setMainForm(true);
    m_form->OnCreate = TNotifyEvent([this](QObject* s) { FormCreate(s); });
    m_form->OnShow = TNotifyEvent([this](QObject* s) { FormShow(s); });
    m_form->OnCloseQuery = TCloseQueryEvent([this](QObject* s, bool& c) { FormCloseQuery(s, c); });
}

EdgeForm::~EdgeForm() = default;

void EdgeForm::buildComposition()
{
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
    outer->addWidget(pnlRight);

    auto* panelLayout = new QVBoxLayout(efPanel);
    panelLayout->setContentsMargins(2, 2, 2, 2);
    panelLayout->setSpacing(0);
    panelLayout->setSizeConstraint(QLayout::SetNoConstraint);
    pnlMain_lw = named(new GradientPanel(efPanel), "pnlMain_lw");
    pnlMain_lw->setMinimumSize(0, 0);
    panelLayout->addWidget(pnlMain_lw);

    auto* mainLayout = new QVBoxLayout(pnlMain_lw);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->setSpacing(0);
    mainLayout->setSizeConstraint(QLayout::SetNoConstraint);
    lbltop = named(new QLabel(QStringLiteral("Ledgewin Vs. 1.0"), pnlMain_lw), "lbltop");
    lbltop->setFixedHeight(kTitleHeight);
    lbltop->setAttribute(Qt::WA_TranslucentBackground);
    lbltop->setContentsMargins(2, 0, 0, 0);
    mainLayout->addWidget(lbltop);

    Splitter1 = named(new QSplitter(Qt::Horizontal, pnlMain_lw), "Splitter1");
    Splitter1->setHandleWidth(kSplitterWidth);
    Splitter1->setOpaqueResize(false); // a line shows the new place; the width applies on release
    Splitter1->setMinimumSize(0, 0);
    mainLayout->addWidget(Splitter1, 1);

    RichEdit1 = named(new QTextEdit(Splitter1), "RichEdit1");
    RichEdit1->setAcceptRichText(false);
    RichEdit1->setPlainText(QStringLiteral("Your text box"));
    RichEdit1->setLineWrapMode(QTextEdit::NoWrap);
    RichEdit1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEdit1->setMinimumWidth(kSplitterMinimum); // narrower than this collapses it to nothing
    Splitter1->addWidget(RichEdit1);

    // Placeholder until the file view takes this place.
    ShellListView1 = named(new QListView(Splitter1), "ShellListView1");
    ShellListView1->setMinimumWidth(kSplitterMinimum);
    Splitter1->addWidget(ShellListView1);
    Splitter1->setCollapsible(0, true);
    Splitter1->setCollapsible(1, false);
    Splitter1->setSizes({kTextBoxWidth, kStoredWidth});
    Splitter1->setStretchFactor(1, 1);
    QWidget::setTabOrder(RichEdit1, ShellListView1);

    MemoFile = named(new QPlainTextEdit(&window), "MemoFile");
    MemoFile->hide();
    MemoURL = named(new QPlainTextEdit(&window), "MemoURL");
    MemoURL->hide();

    efTimer = new Timer(this);
    efTimer->setObjectName(QStringLiteral("efTimer"));

    pupKeepOpen = named(new QAction(QStringLiteral("Keep &Open"), this), "pupKeepOpen");
    pupKeepOpen->setCheckable(true);
    pupAutoClose = named(new QAction(QStringLiteral("Auto &Close"), this), "pupAutoClose");
    pupAutoClose->setCheckable(true);
    pupAutoClose->setChecked(true);
}

void EdgeForm::FormCreate(QObject*)
{
    m_edgeBar->efInit();
    // The store folder is prepared here, after the edge bar.
}

void EdgeForm::FormShow(QObject*)
{
    m_services.platform.keepOffTaskbar(m_form->window());
    // The stored view style is applied here.
}

void EdgeForm::FormCloseQuery(QObject*, bool& canClose) { canClose = true; }

void EdgeForm::pupExitClick(QObject*) { m_form->close(); }

void EdgeForm::efPanelMouseMove(QObject*, TShiftState, int, int) {}
