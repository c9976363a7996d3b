// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// The end of the session, as the system sends it to each top-level window: the query is answered yes
// before Qt sees it, and the end runs the program's end step once, at once (the process may go when
// the message returns); an end that another program cancelled changes nothing.
#include "platform/TerminationSignals.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QtTest>

#include <windows.h>

namespace {

// Passes the message through the filters that Qt runs for every window message.
bool deliver(UINT message, WPARAM wParam, qintptr& result) {
    MSG msg = {};
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = ENDSESSION_LOGOFF;
    result = -1;
    return QAbstractEventDispatcher::instance()->filterNativeEvent("windows_generic_MSG", &msg, &result);
}

} // namespace

class TestWin32SessionEnd final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        QVERIFY(platform::onTerminationRequest([this] { ++m_ends; }));
        QVERIFY(!platform::onTerminationRequest([] {})); // once
    }

    void sessionEnd() {
        qintptr result = 0;
        QVERIFY(deliver(WM_QUERYENDSESSION, 0, result));
        QCOMPARE(result, qintptr(TRUE));
        QCOMPARE(m_ends, 0); // asking is not ending

        QVERIFY(deliver(WM_ENDSESSION, FALSE, result)); // cancelled by another program
        QCOMPARE(m_ends, 0);

        QVERIFY(deliver(WM_ENDSESSION, TRUE, result));
        QCOMPARE(result, qintptr(0));
        QCOMPARE(m_ends, 1);                           // already done when the message returns
        QVERIFY(deliver(WM_ENDSESSION, TRUE, result)); // the next window's copy
        QCOMPARE(m_ends, 1);

        QVERIFY(!deliver(WM_CLOSE, 0, result)); // other messages go on to Qt
    }

private:
    int m_ends = 0;
};

QTEST_GUILESS_MAIN(TestWin32SessionEnd)
#include "test_win32_session_end.moc"
