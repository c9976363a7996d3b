#pragma once
// The main window: the edge bar with its title line, scratch text box and file view, and the steps that
// run when it is created, first shown and closed.

#include "edgebar/EdgeBar.h"
#include "framework/Form.h"
#include "store/ViewStyle.h"

#include <QObject>
#include <QString>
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
class QTextEdit;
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
        SettingsStore& ini1; // the settings file
        QString exePath;     // the running program's own file; the store folder lies beside it
    };
    explicit EdgeForm(Services services, QObject* parent = nullptr);
    ~EdgeForm() override;

    Form& form() { return *m_form; }
    EdgeBar& edgeBar() { return *m_edgeBar; }

    // Components, named as their object names.
    Panel* efPanel = nullptr;
    QWidget* pnlMain_lw = nullptr;
    QLabel* lbltop = nullptr;
    QTextEdit* RichEdit1 = nullptr;
    QSplitter* Splitter1 = nullptr;
    ShellListView* ShellListView1 = nullptr;
    QPlainTextEdit* MemoFile = nullptr;
    QPlainTextEdit* MemoURL = nullptr;
    Panel* pnlRight = nullptr;
    Timer* efTimer = nullptr;
    QAction* pupKeepOpen = nullptr;
    QAction* pupAutoClose = nullptr;
    CommandMenu& menu() { return *m_menu; }
    TrayIcon* RzTrayIcon1 = nullptr;
    WindowStateSaver* RzFormState1 = nullptr;
    StoreCopier* copier = nullptr;
    DropSite* DropTextTarget1 = nullptr;

    // The About window, made by the application after this window.
    void setAboutWindow(TfrmAbout* about);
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
    void ShellListView1MouseMove(QObject* sender, TShiftState shift, int x, int y);
    void DropTextTarget1Drop(const DropData& drop);
    void efPanelMouseMove(QObject* sender, TShiftState shift, int x, int y);

private:
    void buildComposition();
    void wireCommands();
    void wireDrops();
    bool fileViewHasSelection() const;
    ViewStyleActions viewStyleActions() const;

    Services m_services;
    std::unique_ptr<Form> m_form;
    std::unique_ptr<CommandMenu> m_menu;
    std::unique_ptr<EdgeBar> m_edgeBar;
    BarMenuTrigger* m_menuTrigger = nullptr;
    TfrmAbout* m_about = nullptr;
};
