// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// The About window: what the program is for and how it is used, a donation button and a link to the
// program's web site. Created hidden once at start-up and only ever hidden again, never destroyed
// before the end, so text the user types into it stays.

#include "framework/ControlEvents.h"

#include <QSize>
#include <QString>
#include <QUrl>
#include <QWidget>
#include <functional>

class QLabel;
class QPlainTextEdit;
class ScreenSource;

class AboutWindow final : public QWidget {
    Q_OBJECT
public:
    // Opens a web page in the user's browser; the result is not looked at.
    using UrlOpener = std::function<void(const QUrl&)>;

    // `screen` gives the screen size for the first centring and the work area for snapping. Without an
    // opener, pages open in the default browser through the
    // shell's "open" verb (platform/ShellOpen.h).
    explicit AboutWindow(ScreenSource& screen, UrlOpener opener = {}, QWidget* parent = nullptr);
    ~AboutWindow() override;

    // The About command: shows the window and brings it to the front. The first time it is centred on
    // the screen; afterwards it reappears where the user left it.
    void showAbout();

    // The site's host name, the one place both addresses and the link's caption come from.
    static QString siteHost();
    static QUrl homePage();
    static QUrl donationPage();
    // What the text box is filled with at creation: thirteen lines, each ended by CR LF.
    static QString helpText();

    static constexpr QSize kOuterSize{394, 325};

    void fillHelpText();
    void donationClicked();
    void siteLinkClicked();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitOuterSize();

    ScreenSource& m_screen;
    UrlOpener m_open;
    QLabel* m_versionLine = nullptr;
    QLabel* m_donationButton = nullptr;
    QPlainTextEdit* m_helpText = nullptr;
    QLabel* m_siteLink = nullptr;
    ControlEvents m_donationEvents;
    ControlEvents m_siteLinkEvents;
    bool m_placed = false;      // the first showing has centred the window
    bool m_outerFitted = false; // the client area has been shrunk by the frame the window manager added
};
