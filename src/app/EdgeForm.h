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
class TfrmAbout;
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
        SettingsStore& ini1;      // the settings file
        QString exePath;          // the running program's own file; the store folder lies beside it
        QString storeFolder = {}; // where the store folder lies instead, when not beside the program
    };
    explicit EdgeForm(Services services, QObject* parent = nullptr);
    ~EdgeForm() override;

    Form& form() { return *m_form; }
    EdgeBar& edgeBar() { return *m_edgeBar; }

    // Components, named as their object names.
    Panel* efPanel = nullptr;
    QWidget* pnlMain_lw = nullptr;
    QLabel* lbltop = nullptr;
    QPlainTextEdit* RichEdit1 = nullptr;
    QSplitter* Splitter1 = nullptr;
    ShellListView* ShellListView1 = nullptr;
    // The hidden file and URL buffers of the last drop: plain text, since nothing shows them.
    QString MemoFile;
    QString MemoURL;
    Panel* pnlRight = nullptr;
    Timer* efTimer = nullptr;
    QAction* pupKeepOpen = nullptr;
    QAction* pupAutoClose = nullptr;
    CommandMenu& menu() { return *m_menu; }
    TrayIcon* RzTrayIcon1 = nullptr;
    WindowStateSaver* RzFormState1 = nullptr;
    StoreCopier* copier = nullptr;
    DropSite* DropTextTarget1 = nullptr;

    // The About window, made by the application on the first About command: nothing of it (fonts,
    // picture, text) is loaded before the user asks for it.
    void setAboutWindow(std::function<TfrmAbout*()> make) { m_makeAbout = std::move(make); }
    // The full path of the store folder; empty until the creation step has formed it.
    QString TempDir;

    void FormCreate(QObject* sender);
    void FormShow(QObject* sender);
    void FormCloseQuery(QObject* sender, bool& canClose);
    void pupExitClick(QObject* sender);
    void pupAboutClick(QObject* sender);
    void pupVwLargeIconsClick(QObject* sender);
    void pupVwSmallIconsClick(QObject* sender);
    void pupVwListClick(QObject* sender);
    void pupVwReportClick(QObject* sender);
    void DropTextTarget1Drop(const DropData& drop);
    void efPanelMouseMove(QObject* sender, TShiftState shift, int x, int y);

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
    std::function<TfrmAbout*()> m_makeAbout;
    TfrmAbout* m_about = nullptr;
};
