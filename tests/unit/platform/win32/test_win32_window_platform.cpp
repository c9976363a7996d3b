// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// The bar's window and the other windows on Windows, as the system sees them: the bar a tool window
// (no task-bar button) kept topmost from its first showing; another window owned by a window that is
// never shown, which keeps it off the task bar without keeping it above everything; the word that the
// work area changed passed on once per burst; where the platform numbers its windows (offscreen), no
// other window is touched. The window tests need the system's own windows (Qt's "windows" platform).
#include "platform/WindowPlatform.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QWidget>
#include <QWindow>
#include <QtTest>

#include <memory>
#include <vector>

#include <windows.h>

namespace {

HWND handleOf(QWidget& window) {
    return reinterpret_cast<HWND>(window.winId()); // NOLINT(performance-no-int-to-ptr): Qt's WId is the HWND
}

void deliver(UINT message, WPARAM wParam) {
    MSG msg = {};
    msg.message = message;
    msg.wParam = wParam;
    qintptr result = 0;
    QAbstractEventDispatcher::instance()->filterNativeEvent("windows_generic_MSG", &msg, &result);
}

} // namespace

// The window tests need the system's own windows: Qt's windows platform (under Wine, an X display).
#define NEEDS_SYSTEM_WINDOWS()                                                                               \
    if (QGuiApplication::platformName() != QLatin1String("windows"))                                         \
    QSKIP("needs Qt's windows platform")

class TestWin32WindowPlatform final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void barIsAToolWindowOnTop() {
        NEEDS_SYSTEM_WINDOWS();
        const auto platform = WindowPlatform::create();
        QWidget bar(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        bar.setGeometry(0, 0, 300, 40);
        platform->makeDesktopBar(bar, BarWindowKind::Dock);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        const LONG_PTR style = GetWindowLongPtrW(handleOf(bar), GWL_EXSTYLE);
        QVERIFY(style & WS_EX_TOOLWINDOW);
        QVERIFY(!(style & WS_EX_APPWINDOW));
        QVERIFY(style & WS_EX_TOPMOST);
        bar.hide(); // shown again: still off the task bar
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        QVERIFY(GetWindowLongPtrW(handleOf(bar), GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    }

    void otherWindowHasAHiddenOwner() {
        NEEDS_SYSTEM_WINDOWS();
        const auto platform = WindowPlatform::create();
        QWidget about;
        about.setGeometry(50, 50, 200, 150);
        platform->keepOffTaskbar(about);
        for (int showing = 0; showing < 2; ++showing) { // closing About hides it; it is shown again
            about.show();
            QVERIFY(QTest::qWaitForWindowExposed(&about));
            const HWND owner = GetWindow(handleOf(about), GW_OWNER);
            QVERIFY(owner != nullptr);
            QVERIFY(!IsWindowVisible(owner));
            QVERIFY(!(GetWindowLongPtrW(owner, GWL_EXSTYLE) & WS_EX_TOPMOST));
            QVERIFY(!(GetWindowLongPtrW(handleOf(about), GWL_EXSTYLE) & WS_EX_TOPMOST));
            about.hide();
        }
    }

    void workAreaChangeIsReportedOnce() {
        const auto platform = WindowPlatform::create();
        int reports = 0;
        platform->onPanelStrutsChanged([&reports] { ++reports; });
        deliver(WM_SETTINGCHANGE, SPI_SETWORKAREA); // every top-level window hears it
        deliver(WM_SETTINGCHANGE, SPI_SETWORKAREA);
        QTRY_COMPARE(reports, 1);
        deliver(WM_DISPLAYCHANGE, 0);
        QTRY_COMPARE(reports, 2);
        deliver(WM_SETTINGCHANGE, SPI_SETDESKWALLPAPER); // not about the work area
        QCoreApplication::processEvents();
        QCOMPARE(reports, 2);
    }

    // Where the window ids are the platform's own numbers (offscreen), a bar whose number is the handle
    // of a real window leaves that window as it was. The fixture is a window of this program's own (the
    // event loop's hidden one, or any other): a restyle of it would not wait for another program.
    void numberedWindowsLeaveRealOnesAlone() {
        if (QGuiApplication::platformName() != QLatin1String("offscreen"))
            QSKIP("needs a platform that numbers its windows (offscreen)");
        const auto platform = WindowPlatform::create();
        const auto ours = [](HWND hwnd) {
            DWORD process = 0;
            return IsWindow(hwnd) && GetWindowThreadProcessId(hwnd, &process) != 0 &&
                   process == GetCurrentProcessId();
        };
        std::vector<std::unique_ptr<QWidget>> bars;
        while (bars.size() < 1000 && (bars.empty() || !ours(handleOf(*bars.back()))))
            bars.push_back(std::make_unique<QWidget>());
        if (!ours(handleOf(*bars.back())))
            QSKIP("no window of this program has a handle among the first 1000 numbers");
        const HWND real = handleOf(*bars.back());
        const LONG_PTR style = GetWindowLongPtrW(real, GWL_EXSTYLE);
        platform->makeDesktopBar(*bars.back(), BarWindowKind::Dock);
        QCOMPARE(GetWindowLongPtrW(real, GWL_EXSTYLE), style);
    }
};

QTEST_MAIN(TestWin32WindowPlatform)
#include "test_win32_window_platform.moc"
