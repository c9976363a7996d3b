// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// A console start: Ctrl+C (as Ctrl+Break and the console's close) runs the program's end step on the
// GUI thread while the system's handler thread waits for it.
#include "platform/TerminationSignals.h"

#include <QCoreApplication>
#include <QThread>
#include <QtTest>

#include <windows.h>

class TestWin32ConsoleEnd final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void controlCEndsOnTheGuiThread() {
        if (!GetConsoleWindow() && !AllocConsole())
            QSKIP("no console to send the event in");
        QThread* endThread = nullptr;
        int ends = 0;
        QVERIFY(platform::onTerminationRequest([&] {
            endThread = QThread::currentThread();
            ++ends;
        }));
        QVERIFY(GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0));
        QTRY_COMPARE(ends, 1);
        QCOMPARE(endThread, QCoreApplication::instance()->thread());
    }
};

QTEST_GUILESS_MAIN(TestWin32ConsoleEnd)
#include "test_win32_console_end.moc"
