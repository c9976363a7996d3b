// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// The main window: the edge bar with its title line, scratch text box and file view, and the steps that
// run when it is created, first shown and closed.

#include "edgebar/EdgeBar.h"
#include "fileview/ViewStyle.h"
#include "framework/Form.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

struct CommandMenu;
class BarMenuTrigger;
class StoreDrops;
class AboutWindow;
class TrayIcon;
class ShellListView;
class QLabel;
class TextDocument;
class TextView;
class QSplitter;
class Panel;
class ScreenSource;
class SettingsStore;
class WindowStateSaver;
class Timer;
class TitleLine;
class UserFeedback;
class WindowPlatform;

class EdgeForm final : public QObject {
    Q_OBJECT
public:
    struct Services {
        ScreenSource& screen;
        UserFeedback& feedback;
        WindowPlatform& platform;
        SettingsStore& settings;  // the settings file
        QString exePath;          // the running program's own file; the store folder lies beside it
        QString storeFolder = {}; // where the store folder lies instead, when not beside the program
    };
    explicit EdgeForm(Services services, QObject* parent = nullptr);
    ~EdgeForm() override;

    Form& form() { return *m_form; }
    EdgeBar& edgeBar() { return *m_edgeBar; }
    CommandMenu& menu() { return *m_menu; }
    // The document of the text box, which the notes keep between runs.
    TextDocument& textBoxDocument();
    // The one place where messages for the user show: the title line.
    TitleLine& titleLine() { return *m_titleMessages; }
    // The full path of the store folder; empty until the creation step has formed it.
    QString storeFolder() const { return m_storeFolder; }
    // After the creation step: removes what a killed bar's copies left in the store folder, before any
    // copy of this bar. Only while this bar holds the one-bar lock (another bar's copies would be hit).
    void removeCopyLeftovers();

    // The About window, made by the application on the first About command: nothing of it (fonts,
    // picture, text) is loaded before the user asks for it.
    void setAboutWindow(std::function<AboutWindow*()> make) { m_makeAbout = std::move(make); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setUpOnCreate(QObject* sender);
    void setUpOnShow(QObject* sender);
    // The desktop cannot put the bar at a screen edge: says so on stderr and on the title line, once,
    // and keeps the bar open.
    void reportNoDocking(const QString& problem);
    void confirmClose(QObject* sender, bool& canClose);
    void exitChosen(QObject* sender);
    void aboutChosen(QObject* sender);
    void viewStyleChosen(TViewStyle style); // one of the View style items
    void updateBusy();                      // tells the edge bar whether the bar is in use

    void buildComposition();
    // Turns the splitter to suit the edge the bar is docked to.
    void followDockedEdge();
    void wireCommands();
    void wireDrops();
    ViewStyleActions viewStyleActions() const;

    Services m_services;
    std::unique_ptr<Form> m_form;
    std::unique_ptr<CommandMenu> m_menu;
    std::unique_ptr<EdgeBar> m_edgeBar;
    BarMenuTrigger* m_menuTrigger = nullptr;
    std::function<AboutWindow*()> m_makeAbout;
    AboutWindow* m_about = nullptr;
    QString m_storeFolder;

    // The parts; each widget's object name is its component name (see docs/ARCHITECTURE.md).
    Panel* m_outerPanel = nullptr;
    QWidget* m_innerPanel = nullptr;
    QLabel* m_titleLine = nullptr;
    TitleLine* m_titleMessages = nullptr;
    TextView* m_textBox = nullptr;
    QSplitter* m_splitter = nullptr;
    ShellListView* m_fileView = nullptr;
    Panel* m_rightBevel = nullptr;
    Timer* m_tickTimer = nullptr;
    TrayIcon* m_trayIcon = nullptr;
    WindowStateSaver* m_stateSaver = nullptr;
    StoreDrops* m_drops = nullptr;
};
