#pragma once
// The main window: the edge bar with its title line, scratch text box and file view, and the steps that
// run when it is created, first shown and closed.

#include "edgebar/EdgeBar.h"
#include "framework/Form.h"

#include <QObject>
#include <QString>
#include <memory>

class QAction;
class QLabel;
class QPlainTextEdit;
class QSplitter;
class QTextEdit;
class Panel;
class ScreenSource;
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
    QWidget* ShellListView1 = nullptr;
    QPlainTextEdit* MemoFile = nullptr;
    QPlainTextEdit* MemoURL = nullptr;
    Panel* pnlRight = nullptr;
    Timer* efTimer = nullptr;
    QAction* pupKeepOpen = nullptr;
    QAction* pupAutoClose = nullptr;

    void FormCreate(QObject* sender);
    void FormShow(QObject* sender);
    void FormCloseQuery(QObject* sender, bool& canClose);
    void pupExitClick(QObject* sender);
    void efPanelMouseMove(QObject* sender, TShiftState shift, int x, int y);

private:
    void buildComposition();

    Services m_services;
    std::unique_ptr<Form> m_form;
    std::unique_ptr<EdgeBar> m_edgeBar;
};
