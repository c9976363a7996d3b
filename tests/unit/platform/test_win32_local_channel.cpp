// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// The Windows channel between starts: a line reaches the listener; the sender's owner check accepts the
// running user's listener and no other user's; a pipe of that name made first by someone else is never
// joined; a request past the bound is dropped unread; no listener is told apart.
#include "platform/LocalChannel.h"
#include "platform/win32/WinPipeOwner.h"
#include "platform/win32/WinSecurity.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <memory>

#include <sddl.h>
#include <windows.h>

namespace {

// Runs real listeners and clients inside one process, each case under a random pipe name so that
// cases and parallel runs do not meet. The listener lives on the test's own thread, so that
// thread's event loop has to turn before anything is received: sendAside turns it while a second
// thread sends, and the QTRY macros turn it while waiting for a signal. Where a case needs the raw
// client handle, it opens the listener's socketPath() with CreateFileW instead of going through
// sendToLocalListener.
QString uniqueName() {
    return QStringLiteral("test-%1").arg(QRandomGenerator::global()->generate64());
}

// Turns the text form of a SID, such as S-1-5-18, into its binary bytes. Text that does not
// convert gives an empty vector, which the caller has to tell apart from a real SID.
std::vector<BYTE> sidFromText(const wchar_t* text) {
    PSID sid = nullptr;
    if (!ConvertStringSidToSidW(text, &sid))
        return {};
    const auto* bytes = static_cast<const BYTE*>(sid);
    // The SID is variable in length and lives in memory the system allocated, so it is copied by
    // GetLengthSid before LocalFree releases it.
    std::vector<BYTE> result(bytes, bytes + GetLengthSid(sid));
    LocalFree(sid);
    return result;
}

// Sends from a thread of its own, as another start would, while this thread's loop serves the listener.
platform::Delivery sendAside(const QString& name, const QByteArray& bytes) {
    // Written by the sender thread through the reference capture. It is read only after wait() has
    // returned true, so the two threads do not touch it at the same time.
    platform::Delivery delivery = platform::Delivery::NoListener;
    std::unique_ptr<QThread> sender(
        QThread::create([&] { delivery = platform::sendToLocalListener(name, bytes, 5000); }));
    sender->start();
    // A zero deadline makes wait() a poll: it returns false while the sender runs, and the loop
    // then handles events for up to 10 ms. A plain wait() here would stop the listener's loop
    // while the sender is waiting on it.
    while (!sender->wait(QDeadlineTimer(0)))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return delivery;
}

// Wine's ntdll exports wine_get_version and the one in Windows does not. The module is loaded in
// every process, so no library has to be loaded or released for the lookup.
bool underWine() {
    return GetProcAddress(GetModuleHandleW(L"ntdll"), "wine_get_version") != nullptr;
}

} // namespace

class TestWin32LocalChannel final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void lineReachesTheListener() {
        platform::LocalListener listener;
        const QString name = uniqueName();
        QVERIFY2(listener.listen(name), qPrintable(listener.errorString()));
        QSignalSpy lines(&listener, &platform::LocalListener::lineReceived);
        QCOMPARE(sendAside(name, "activate\n"), platform::Delivery::Delivered);
        QCOMPARE(sendAside(name, "again\n"), platform::Delivery::Delivered);
        // Delivery is the sender's result, while the signal comes from this thread's loop, so the
        // count is waited for rather than read once. The lines come in sending order, without
        // their newline.
        QTRY_COMPARE(lines.count(), 2);
        QCOMPARE(lines.at(0).at(0).toByteArray(), QByteArray("activate"));
        QCOMPARE(lines.at(1).at(0).toByteArray(), QByteArray("again"));
    }

    void ownerCheckAcceptsOnlyTheRunningUser_data() {
        QTest::addColumn<QString>("sid");
        QTest::addColumn<bool>("served");
        // An empty sid column stands for the running user's SID, looked up when the row runs, as
        // it differs between machines.
        QTest::newRow("the running user") << QString() << true;
        QTest::newRow("the system account") << QStringLiteral("S-1-5-18") << false;
        QTest::newRow("everyone") << QStringLiteral("S-1-1-0") << false;
        // The word none becomes an empty SID, so this row checks that an unknown user matches
        // nobody.
        QTest::newRow("nobody known") << QStringLiteral("none") << false;
    }
    void ownerCheckAcceptsOnlyTheRunningUser() {
        QFETCH(QString, sid);
        QFETCH(bool, served);
        platform::LocalListener listener;
        QVERIFY2(listener.listen(uniqueName()), qPrintable(listener.errorString()));
        // A client handle is enough for the owner check: nothing is written to the pipe, and the
        // handle stays open until pipeServedBy has answered.
        const HANDLE pipe = CreateFileW(listener.socketPath().toStdWString().c_str(), GENERIC_WRITE, 0,
                                        nullptr, OPEN_EXISTING, 0, nullptr);
        QVERIFY(pipe != INVALID_HANDLE_VALUE);
        const std::vector<BYTE> user = sid.isEmpty() ? platform::win32::currentUserSid()
                                       : sid == QLatin1String("none")
                                           ? std::vector<BYTE>()
                                           : sidFromText(sid.toStdWString().c_str());
        // A failed lookup or conversion would also give an empty vector, and the rows expecting
        // false would then pass without comparing a real SID. Only the none row may be empty.
        QVERIFY(sid == QLatin1String("none") || !user.empty());
        QCOMPARE(platform::win32::pipeServedBy(pipe, user), served);
        CloseHandle(pipe);
    }

    void nameTakenFirstIsNeverJoined() {
        const QString name = uniqueName();
        platform::LocalListener first;
        // This listener stays in scope to the end of the case, so the name is still held when the
        // second one asks for it.
        QVERIFY(first.listen(name));
        if (underWine())
            QSKIP("Wine makes a second first instance of a pipe name (FILE_FLAG_FIRST_PIPE_INSTANCE is not "
                  "kept)");
        platform::LocalListener second;
        QVERIFY(!second.listen(name));
        QVERIFY(!second.errorString().isEmpty());
        QVERIFY(second.socketPath().isEmpty());
    }

    void requestPastTheBoundIsDropped() {
        platform::LocalListener listener;
        const QString name = uniqueName();
        QVERIFY(listener.listen(name));
        QSignalSpy lines(&listener, &platform::LocalListener::lineReceived);
        const QByteArray tooLong(platform::LocalListener::kLongestRequest + 1, 'x');
        // The listener stops reading at the bound: the rest of the request may never be taken.
        sendAside(name, tooLong + "\n");
        // The bound counts the newline: kLongestRequest - 1 letters and one newline make exactly
        // kLongestRequest bytes, the longest request still taken.
        const QByteArray atBound = QByteArray(platform::LocalListener::kLongestRequest - 1, 'y') + '\n';
        QCOMPARE(sendAside(name, atBound), platform::Delivery::Delivered);
        QTRY_COMPARE(lines.count(), 1);
        // The first reported line is the one of y letters, so the longer request sent before it
        // was not reported, and the listener still served the next sender.
        QCOMPARE(lines.at(0).at(0).toByteArray(), atBound.chopped(1));
    }

    void idleConnectionIsClosed() {
        platform::LocalListener listener;
        listener.setIdleTimeout(50);
        const QString name = uniqueName();
        QVERIFY(listener.listen(name));
        const HANDLE pipe = CreateFileW(listener.socketPath().toStdWString().c_str(), GENERIC_WRITE, 0,
                                        nullptr, OPEN_EXISTING, 0, nullptr);
        QVERIFY(pipe != INVALID_HANDLE_VALUE);
        // Once the listener has closed its end, a write fails.
        DWORD written = 0;
        // Early writes may succeed, so the write is repeated until it fails. QTRY_VERIFY runs the
        // event loop between attempts, which the listener on this thread needs in order to close
        // its end.
        QTRY_VERIFY(!WriteFile(pipe, "x", 1, &written, nullptr));
        CloseHandle(pipe);
    }

    void noListener() {
        // Called directly rather than through sendAside, since no listener here needs this
        // thread's loop. The 200 keeps the wait short.
        QCOMPARE(platform::sendToLocalListener(uniqueName(), "activate\n", 200),
                 platform::Delivery::NoListener);
    }
};

QTEST_GUILESS_MAIN(TestWin32LocalChannel)
#include "test_win32_local_channel.moc"
