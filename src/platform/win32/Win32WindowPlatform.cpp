// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// Windows: the bar is a tool window (no task-bar button) kept above ordinary windows; every other
// window of the program is owned by a hidden window, which keeps it off the task bar too. The work
// area is Qt's (each monitor's rcWork); the system's word that it changed (WM_SETTINGCHANGE with
// SPI_SETWORKAREA, WM_DISPLAYCHANGE) is passed on through a native event filter.
#include "platform/WindowPlatform.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <windows.h>

#include <utility>
#include <vector>

namespace {

// The window's HWND, or null when its id is none. On Qt's windows platform (and direct2d, built on it)
// the id is the HWND, and asking for it creates the native window when needed; the offscreen and minimal
// platforms number their windows 1, 2, 3..., and such a number may be the handle of another program's
// window, which must not be restyled (nor waited for: the change is a message to its thread).
HWND handleOf(QWidget& window) {
    const QString platform = QGuiApplication::platformName();
    if (platform != QLatin1String("windows") && platform != QLatin1String("direct2d"))
        return nullptr;
    return reinterpret_cast<HWND>(window.winId()); // NOLINT(performance-no-int-to-ptr)
}

// Calls the listeners from the event loop once the system has said the work area may have changed;
// Qt reads the new work areas in its own handling of the same message, which runs after the filter.
class WorkAreaWatch final : public QAbstractNativeEventFilter {
public:
    void add(std::function<void()> changed) {
        m_listeners.push_back(std::move(changed));
        if (m_listeners.size() == 1)
            QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~WorkAreaWatch() override {
        if (!m_listeners.empty() && QCoreApplication::instance())
            QCoreApplication::instance()->removeNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "windows_generic_MSG")
            return false;
        const MSG* msg = static_cast<const MSG*>(message);
        const bool workArea = msg->message == WM_SETTINGCHANGE && msg->wParam == SPI_SETWORKAREA;
        if ((workArea || msg->message == WM_DISPLAYCHANGE) && !m_pending) {
            // Each top-level window gets the message: one report for the burst.
            m_pending = true;
            QTimer::singleShot(0, QCoreApplication::instance(), [this] {
                m_pending = false;
                for (const auto& changed : m_listeners)
                    changed();
            });
        }
        return false; // Qt still updates its screens from it
    }

private:
    std::vector<std::function<void()>> m_listeners;
    bool m_pending = false;
};

class Win32WindowPlatform final : public WindowPlatform {
public:
    // A window owned by another has no task-bar button. The owner is a window of its own that is never
    // shown, not the bar: a window owned by the topmost bar would be kept above every other window too.
    void keepOffTaskbar(QWidget& window) override {
        window.winId();
        if (!m_owner) {
            m_owner = std::make_unique<QWindow>();
            m_owner->setObjectName(QStringLiteral("taskbarlessOwner"));
            m_owner->create();
        }
        // Qt sets the native owner from the transient parent whenever it shows the window.
        window.windowHandle()->setTransientParent(m_owner.get());
    }

    // WS_EX_TOOLWINDOW keeps the bar off the task bar and out of Alt+Tab on every showing; the window
    // flag Qt::WindowStaysOnTopHint already asks for HWND_TOPMOST, which is set again here so that the
    // bar is above ordinary windows from its first showing whatever Qt did first.
    void makeDesktopBar(QWidget& window, BarWindowKind) override {
        const HWND hwnd = handleOf(window);
        if (!hwnd)
            return;
        const LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_EXSTYLE);
        SetWindowLongPtrW(hwnd, GWL_EXSTYLE, (style | WS_EX_TOOLWINDOW) & ~LONG_PTR(WS_EX_APPWINDOW));
        SetWindowPos(hwnd, HWND_TOPMOST, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }

    // No window manager to name, and docks are the system's own business (Explorer's app bars).
    DesktopFacts desktopFacts() override { return {}; }

    // Qt's work areas already leave out the task bar and the app bars: no struts to add.
    PanelStruts panelStruts() override { return {}; }
    void onPanelStrutsChanged(std::function<void()> changed) override { m_watch.add(std::move(changed)); }

private:
    WorkAreaWatch m_watch;
    std::unique_ptr<QWindow> m_owner;
};

} // namespace

std::unique_ptr<WindowPlatform> WindowPlatform::create() {
    return std::make_unique<Win32WindowPlatform>();
}
