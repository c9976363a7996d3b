#pragma once
// The main window: the edge bar with its title line, scratch text box and file view, and the steps that
// run when it is created, first shown and closed.

#include "edgebar/EdgeBar.h"
#include "framework/Form.h"
#include "store/ViewStyle.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

struct CommandMenu;
struct DropData;
class BarMenuTrigger;
class DropSite;
class StoreCopier;
class AboutWindow;
class TrayIcon;
class QAction;
class ShellListView;
class QLabel;
class QPlainTextEdit;
class QSplitter;
class Panel;
class ScreenSource;
class SettingsStore;
class WindowStateSaver;
class Timer;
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

    // Components, named as their object names.
    Panel* m_outerPanel = nullptr;
    QWidget* m_innerPanel = nullptr;
    QLabel* m_titleLine = nullptr;
    QPlainTextEdit* m_textBox = nullptr;
    QSplitter* m_splitter = nullptr;
    ShellListView* m_fileView = nullptr;
    // The hidden file and URL buffers of the last drop: plain text, since nothing shows them.
    QString m_fileListBuffer;
    QString m_urlBuffer;
    Panel* m_rightBevel = nullptr;
    Timer* m_tickTimer = nullptr;
    QAction* keepOpenItem = nullptr;
    QAction* autoCloseItem = nullptr;
    CommandMenu& menu() { return *m_menu; }
    TrayIcon* m_trayIcon = nullptr;
    WindowStateSaver* m_stateSaver = nullptr;
    StoreCopier* copier = nullptr;
    DropSite* m_dropSite = nullptr;

    // The About window, made by the application on the first About command: nothing of it (fonts,
    // picture, text) is loaded before the user asks for it.
    void setAboutWindow(std::function<AboutWindow*()> make) { m_makeAbout = std::move(make); }
    // The full path of the store folder; empty until the creation step has formed it.
    QString m_storeFolder;

    void setUpOnCreate(QObject* sender);
    void setUpOnShow(QObject* sender);
    void confirmClose(QObject* sender, bool& canClose);
    void exitChosen(QObject* sender);
    void aboutChosen(QObject* sender);
    void largeIconsChosen(QObject* sender);
    void smallIconsChosen(QObject* sender);
    void listChosen(QObject* sender);
    void reportChosen(QObject* sender);
    void dropReceived(const DropData& drop);
    void outerPanelMouseMove(QObject* sender, TShiftState shift, int x, int y);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildComposition();
    // Turns the splitter to suit the edge the bar is docked to.
    void followDockedEdge();
    void wireCommands();
    void wireDrops();
    bool fileViewHasSelection() const;
    ViewStyleActions viewStyleActions() const;

    Services m_services;
    std::unique_ptr<Form> m_form;
    std::unique_ptr<CommandMenu> m_menu;
    std::unique_ptr<EdgeBar> m_edgeBar;
    BarMenuTrigger* m_menuTrigger = nullptr;
    std::function<AboutWindow*()> m_makeAbout;
    AboutWindow* m_about = nullptr;
};
