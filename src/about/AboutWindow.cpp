// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "about/AboutWindow.h"

#include "about/AboutPlacement.h"
#include "framework/ScreenSource.h"
#include "platform/ShellOpen.h"

#include <QApplication>
#include <QCloseEvent>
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

// The classic "MS Sans Serif" face where the system has it, the desktop's own sans elsewhere.
QFont aboutFont(int pixelSize, bool bold) {
    QFont font = QApplication::font();
    font.setFamilies({QStringLiteral("MS Sans Serif"), QApplication::font().family()});
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

} // namespace

AboutWindow::AboutWindow(ScreenSource& screen, UrlOpener opener, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_screen(screen)
    , m_open(std::move(opener)) {
    initAboutResources();
    if (!m_open)
        m_open = [](const QUrl& url) { platform::openWebAddress(url); };

    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(tr("About Ledgewin"));
    // Closing only hides this window; it must never be what ends the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFont(aboutFont(11, false));

    m_versionLine = new QLabel(tr("Version 1.0"), this);
    m_versionLine->setObjectName(QStringLiteral("Label1"));
    m_versionLine->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_versionLine->setFont(aboutFont(21, true));

    m_donationButton = new QLabel(this);
    m_donationButton->setObjectName(QStringLiteral("Image1"));
    m_donationButton->setPixmap(QPixmap(QStringLiteral(":/ledgewin/donate.gif")));
    m_donationButton->setAlignment(Qt::AlignCenter);
    m_donationButton->setFixedHeight(m_donationButton->pixmap().height());
    m_donationButton->setCursor(Qt::PointingHandCursor);

    m_helpText = new QPlainTextEdit(this);
    m_helpText->setObjectName(QStringLiteral("Memo1"));
    m_helpText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_helpText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_helpText->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_helpText->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_helpText->setTabChangesFocus(false);

    m_siteLink = new QLabel(tr("Visit ") + siteHost(), this);
    m_siteLink->setObjectName(QStringLiteral("lblURL"));
    m_siteLink->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QFont urlFont = aboutFont(13, true);
    urlFont.setUnderline(true);
    m_siteLink->setFont(urlFont);
    m_siteLink->setCursor(Qt::PointingHandCursor);

    // Top to bottom, each band as wide as the window; only the text box takes what is left over.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_versionLine);
    layout->addWidget(m_donationButton);
    layout->addWidget(m_helpText, 1);
    layout->addWidget(m_siteLink);

    // The text box is the one stop of the tab order and has the focus whenever the window has.
    m_versionLine->setFocusPolicy(Qt::NoFocus);
    m_donationButton->setFocusPolicy(Qt::NoFocus);
    m_siteLink->setFocusPolicy(Qt::NoFocus);
    setFocusProxy(m_helpText);
    m_helpText->setFocus();

    // A click is a left press and release inside the band, anywhere across its width.
    m_donationEvents.onClick = TNotifyEvent::Function([this](QObject*) { donationClicked(); });
    m_siteLinkEvents.onClick = TNotifyEvent::Function([this](QObject*) { siteLinkClicked(); });
    new EventTranslator(*m_donationButton, m_donationEvents, m_donationButton);
    new EventTranslator(*m_siteLink, m_siteLinkEvents, m_siteLink);

    resize(kOuterSize);
    fillHelpText();
}

AboutWindow::~AboutWindow() = default;

QString AboutWindow::siteHost() {
    return QString::fromLatin1(kHost);
}

QUrl AboutWindow::homePage() {
    return QUrl(QStringLiteral("http://") + siteHost() + QStringLiteral("/"));
}

QUrl AboutWindow::donationPage() {
    return QUrl(QStringLiteral("http://") + siteHost() + QStringLiteral("/donateref.asp"));
}

QString AboutWindow::helpText() {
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
    const QString credit = tr("Ledgewin is written by the Ledgewin developers - ") + siteHost();
    const QString copyright = tr("Copyright (c) 2026 the Ledgewin developers.");
    const QString crlf = QStringLiteral("\r\n");
    QString text;
    for (const char* line : lines)
        text += tr(line) + crlf;
    return text + credit + crlf + copyright + crlf;
}

void AboutWindow::fillHelpText() {
    m_helpText->setPlainText(helpText());
}

void AboutWindow::donationClicked() {
    m_open(donationPage());
}

void AboutWindow::siteLinkClicked() {
    m_open(homePage());
}

void AboutWindow::showAbout() {
    if (!m_placed) {
        m_placed = true;
        move(centredPosition(m_screen.screenSize(), kOuterSize));
    }
    show();
    raise();
    activateWindow();
    m_helpText->setFocus(Qt::ActiveWindowFocusReason); // the text box is the one place that takes the keys
}

void AboutWindow::closeEvent(QCloseEvent* event) {
    // Closing only hides the window. An accepted close would also give the native window back, and the
    // next About would then show a new one instead of this one.
    event->ignore();
    hide();
}

void AboutWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    fitOuterSize();
}

void AboutWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitOuterSize();
}

void AboutWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    fitOuterSize();
    if (!isVisible())
        return;
    const QRect frame = frameGeometry();
    const QPoint snapped = snappedPosition(frame, m_screen.workArea());
    if (snapped != frame.topLeft())
        move(snapped);
}

void AboutWindow::fitOuterSize() {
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
