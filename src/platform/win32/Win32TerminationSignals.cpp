// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// Windows: the end of the session comes as WM_QUERYENDSESSION, then WM_ENDSESSION, to every top-level
// window; the process may be ended as soon as WM_ENDSESSION returns. Both are answered here, before Qt
// sees them: the query with yes, and the end by running `end` there and then (Qt's own handling would
// only post a quit, which may never run). A console start also hears Ctrl+C, Ctrl+Break and the
// console's close, on a thread of the system's: the GUI thread runs `end` while that thread waits,
// since the process goes when the handler returns.
#include "platform/TerminationSignals.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QMetaObject>

#include <windows.h>

#include <utility>

namespace platform {

namespace {

class SessionEndFilter final : public QAbstractNativeEventFilter {
public:
    explicit SessionEndFilter(std::function<void()> end)
        : m_end(std::move(end)) {}

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override {
        if (eventType != "windows_generic_MSG")
            return false;
        const MSG* msg = static_cast<const MSG*>(message);
        if (msg->message == WM_QUERYENDSESSION) {
            *result = TRUE; // the close query never refuses
            return true;
        }
        if (msg->message == WM_ENDSESSION) {
            if (msg->wParam) // FALSE: another program refused, the session goes on
                endOnce();
            *result = 0;
            return true;
        }
        return false;
    }

    void endOnce() {
        if (m_ended)
            return;
        m_ended = true;
        m_end();
    }

private:
    std::function<void()> m_end;
    bool m_ended = false;
};

SessionEndFilter* g_filter = nullptr;

BOOL WINAPI onConsoleControl(DWORD type) {
    switch (type) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [] { g_filter->endOnce(); }, Qt::BlockingQueuedConnection);
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace

bool onTerminationRequest(std::function<void()> end) {
    if (g_filter || !QCoreApplication::instance())
        return false;
    g_filter = new SessionEndFilter(std::move(end)); // lives as long as the process
    QCoreApplication::instance()->installNativeEventFilter(g_filter);
    SetConsoleCtrlHandler(onConsoleControl, TRUE);
    return true;
}

} // namespace platform
