#include "about/AboutWindow.h"

#include "about/AboutPlacement.h"
#include "framework/ScreenSource.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

// The picture lives in the core library's resources; a static library drops an unreferenced resource
// object, so name it here.
static void initAboutResources() {
    Q_INIT_RESOURCE(ledgewin);
}

namespace {

const char* const kHost = "www.ledgewin.org";

// The window's classic sans face where it exists (the Windows port), the desktop's own sans elsewhere.
QFont aboutFont(int pixelSize, bool bold) {
    QFont font = QApplication::font();
    font.setFamilies({QStringLiteral("MS Sans Serif"), QApplication::font().family()});
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

} // namespace

TfrmAbout::TfrmAbout(ScreenSource& screen, UrlOpener opener, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_screen(screen)
    , m_open(std::move(opener)) {
    initAboutResources();
    if (!m_open)
        m_open = [](const QUrl& url) { QDesktopServices::openUrl(url); };

    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About Ledgewin"));
    // Closing only hides this window; it must never be what ends the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFont(aboutFont(11, false));

    Label1 = new QLabel(QStringLiteral("Version 1.0"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1->setFont(aboutFont(21, true));

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(QPixmap(QStringLiteral(":/ledgewin/donate.gif")));
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setFixedHeight(Image1->pixmap().height());
    Image1->setCursor(Qt::PointingHandCursor);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    Memo1->setTabChangesFocus(false);

    lblURL = new QLabel(QStringLiteral("Visit ") + siteHost(), this);
    lblURL->setObjectName(QStringLiteral("lblURL"));
    lblURL->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QFont urlFont = aboutFont(13, true);
    urlFont.setUnderline(true);
    lblURL->setFont(urlFont);
    lblURL->setCursor(Qt::PointingHandCursor);

    // Top to bottom, each band as wide as the window; only the text box takes what is left over.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Label1);
    layout->addWidget(Image1);
    layout->addWidget(Memo1, 1);
    layout->addWidget(lblURL);

    // The text box is the one stop of the tab order and has the focus whenever the window has.
    Label1->setFocusPolicy(Qt::NoFocus);
    Image1->setFocusPolicy(Qt::NoFocus);
    lblURL->setFocusPolicy(Qt::NoFocus);
    setFocusProxy(Memo1);
    Memo1->setFocus();

    // A click is a left press and release inside the band, anywhere across its width.
    m_image1Events.OnClick = TNotifyEvent::Function([this](QObject*) { Image1Click(); });
    m_lblURLEvents.OnClick = TNotifyEvent::Function([this](QObject*) { lblURLClick(); });
    new EventTranslator(*Image1, m_image1Events, Image1);
    new EventTranslator(*lblURL, m_lblURLEvents, lblURL);

    resize(kOuterSize);
    FormCreate();
}

TfrmAbout::~TfrmAbout() = default;

QString TfrmAbout::siteHost() {
    return QString::fromLatin1(kHost);
}

QUrl TfrmAbout::homePage() {
    return QUrl(QStringLiteral("http://") + siteHost() + QStringLiteral("/"));
}

QUrl TfrmAbout::donationPage() {
    return QUrl(QStringLiteral("http://") + siteHost() + QStringLiteral("/donateref.asp"));
}

QString TfrmAbout::helpText() {
    // NOLINTBEGIN(bugprone-suspicious-missing-comma): the two long lines are wrapped on purpose
    static const char* const lines[] = {
        "Ledgewin is currently donation-ware - please donate to support the starving artist.",
        "Features:",
        "- Right-click over window to view options. Tray icon also has same right-click options.",
        " ",
        "- You can drag & drop just about anything to the window and it will make a copy of it in a Temp "
        "directory under the installation folder for Ledgewin.",
        " ",
        "- This is a great way to have easy access to your most-used programs and short-cuts.  :)",
        " ",
        "- To move the window to the sides or top, just move your mouse to the upper-left/right corner and "
        "drag the window.",
        " ",
        "Please donate if you use this program so I can continue to support and improve it.",
    };
    // NOLINTEND(bugprone-suspicious-missing-comma)
    const QString credit = QStringLiteral("Ledgewin is written by the Ledgewin developers - ") + siteHost();
    const QString copyright = QStringLiteral("Copyright (c) 2026 the Ledgewin developers.");
    const QString crlf = QStringLiteral("\r\n");
    QString text;
    for (const char* line : lines)
        text += QString::fromLatin1(line) + crlf;
    return text + credit + crlf + copyright + crlf;
}

void TfrmAbout::FormCreate() {
    Memo1->setPlainText(helpText());
}

void TfrmAbout::Image1Click() {
    m_open(donationPage());
}

void TfrmAbout::lblURLClick() {
    m_open(homePage());
}

void TfrmAbout::showAbout() {
    if (!m_placed) {
        m_placed = true;
        move(centredPosition(m_screen.screenSize(), kOuterSize));
    }
    show();
    raise();
    activateWindow();
    Memo1->setFocus(Qt::ActiveWindowFocusReason); // the text box is the one place that takes the keys
}

void TfrmAbout::closeEvent(QCloseEvent* event) {
    // Closing only hides the window. An accepted close would also give the native window back, and the
    // next About would then show a new one instead of this one.
    event->ignore();
    hide();
}

void TfrmAbout::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    fitOuterSize();
}

void TfrmAbout::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitOuterSize();
}

void TfrmAbout::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    fitOuterSize();
    if (!isVisible())
        return;
    const QRect frame = frameGeometry();
    const QPoint snapped = snappedPosition(frame, m_screen.workArea());
    if (snapped != frame.topLeft())
        move(snapped);
}

void TfrmAbout::fitOuterSize() {
    // The window's size is meant with its frame, but the window manager adds the frame only after the
    // first map; shrink the client area by it once, as soon as it is known.
    if (m_outerFitted || !isVisible())
        return;
    const QSize frame = frameGeometry().size() - size();
    if (frame.isNull())
        return;
    m_outerFitted = true;
    resize(kOuterSize - frame);
}
