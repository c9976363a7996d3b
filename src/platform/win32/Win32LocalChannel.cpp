// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// Windows: a named pipe whose name holds the user's security identifier, made with an access list that
// lets only that user connect, and made as the name's first instance so that a pipe someone else made
// first is never joined. The sender asks who serves the pipe (WinPipeOwner.h) before it sends. Reads are
// overlapped, each connection's completion event watched by the event loop.
#include "platform/LocalChannel.h"

#include "platform/LocalChannelEnds.h"
#include "platform/UserAccess.h"

#include "platform/win32/WinPipeOwner.h"
#include "platform/win32/WinSecurity.h"
#include "platform/win32/WinText.h"

#include <QElapsedTimer>
#include <QWinEventNotifier>

#include <windows.h>

#include <algorithm>
#include <array>
#include <utility>

namespace platform {

namespace {

using win32::wide;

constexpr DWORD kPipeBuffer = 4096;

QString pipePath(const QString& name) {
    return QStringLiteral("\\\\.\\pipe\\ledgewin-%1-%2").arg(userKey(), name);
}

// One overlapped operation on a pipe: its event, and a notifier that tells the loop when it is done.
struct Pending {
    OVERLAPPED overlapped{};
    QWinEventNotifier* notifier = nullptr;
    bool busy = false; // an operation was started and has not been taken back yet

    // The system writes into overlapped while an operation is under way: it never moves.
    Pending() = default;
    Pending(const Pending&) = delete;
    Pending& operator=(const Pending&) = delete;

    bool make(QObject* owner) {
        overlapped.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        if (!overlapped.hEvent)
            return false;
        notifier = new QWinEventNotifier(overlapped.hEvent, owner);
        const HANDLE event = overlapped.hEvent;
        QObject::connect(notifier, &QObject::destroyed, [event] { CloseHandle(event); });
        return true;
    }
    // The notifier may be the sender of this call: it goes later, and is off until then.
    void release() {
        if (notifier) {
            notifier->setEnabled(false);
            notifier->deleteLater();
        }
        notifier = nullptr;
    }
};

// Ends what is under way on the pipe and waits until the system no longer writes into overlapped.
void cancelAndClose(HANDLE pipe, Pending& pending) {
    // Only an operation under way is waited for: a call that failed at once never sets the event.
    if (pending.busy) {
        CancelIoEx(pipe, &pending.overlapped);
        DWORD ignored = 0;
        GetOverlappedResult(pipe, &pending.overlapped, &ignored, TRUE);
        pending.busy = false;
    }
    DisconnectNamedPipe(pipe);
    CloseHandle(pipe);
    pending.release();
}

// A new instance of the pipe, waiting for a connection; `first` refuses a name that exists already.
HANDLE makeInstance(const QString& path, void* descriptor, bool first) {
    SECURITY_ATTRIBUTES security{sizeof(SECURITY_ATTRIBUTES), descriptor, FALSE};
    return CreateNamedPipeW(wide(path).c_str(),
                            PIPE_ACCESS_INBOUND | FILE_FLAG_OVERLAPPED |
                                (first ? FILE_FLAG_FIRST_PIPE_INSTANCE : 0),
                            PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS,
                            PIPE_UNLIMITED_INSTANCES, kPipeBuffer, kPipeBuffer, 0, &security);
}

// Starts waiting for a client on instance; false when the system refuses. A client that came first
// counts as a connection at once (the event is set by hand).
bool startConnect(HANDLE instance, Pending& pending) {
    ResetEvent(pending.overlapped.hEvent);
    pending.busy = false;
    if (ConnectNamedPipe(instance, &pending.overlapped))
        return pending.busy = true;
    const DWORD error = GetLastError();
    if (error == ERROR_PIPE_CONNECTED) {
        SetEvent(pending.overlapped.hEvent);
        return true;
    }
    return pending.busy = error == ERROR_IO_PENDING;
}

// Starts one overlapped read of up to room bytes; false when the pipe refuses (closed, broken).
bool startRead(HANDLE pipe, char* buffer, DWORD room, Pending& pending) {
    ResetEvent(pending.overlapped.hEvent);
    pending.busy =
        ReadFile(pipe, buffer, room, nullptr, &pending.overlapped) || GetLastError() == ERROR_IO_PENDING;
    return pending.busy;
}

// A connection's end: one overlapped read at a time, its completion event watched by the event loop.
class PipePeerEnd final : public localchannel::PeerEnd {
public:
    // Takes the connected `pipe`; it is closed with this end.
    explicit PipePeerEnd(HANDLE pipe)
        : m_pipe(pipe) {}
    ~PipePeerEnd() override { cancelAndClose(m_pipe, m_read); }
    PipePeerEnd(const PipePeerEnd&) = delete;
    PipePeerEnd& operator=(const PipePeerEnd&) = delete;

    // Makes the reads' event and its notifier; false when the system has none to give.
    bool prepare(QObject* owner) { return m_read.make(owner); }

    void watch(std::function<void()> ready) override {
        QObject::connect(m_read.notifier, &QWinEventNotifier::activated, m_read.notifier, std::move(ready));
    }

    // What the finished read brought, if one was under way; then the next read, within what is left.
    localchannel::Received receive(qsizetype most) override {
        localchannel::Received received;
        if (m_read.busy) {
            DWORD got = 0;
            received.ended = !GetOverlappedResult(m_pipe, &m_read.overlapped, &got, FALSE) &&
                             GetLastError() != ERROR_MORE_DATA;
            m_read.busy = false;
            received.bytes = QByteArray(m_buffer.data(), qsizetype(got));
        }
        const qsizetype left = most - received.bytes.size();
        if (!received.ended && left > 0) {
            const DWORD room = DWORD(std::min<qsizetype>(m_buffer.size(), left));
            received.ended = !startRead(m_pipe, m_buffer.data(), room, m_read);
        }
        return received;
    }

private:
    HANDLE m_pipe;
    Pending m_read;
    std::array<char, 512> m_buffer{};
};

// The pipe's name: one instance always waits for the next start; a connected one becomes a peer's end.
class PipeListeningEnd final : public localchannel::ListeningEnd {
public:
    explicit PipeListeningEnd(QString path, win32::OwnedDescriptor descriptor, QObject* owner,
                              localchannel::Accepted accepted)
        : m_path(std::move(path))
        , m_descriptor(std::move(descriptor))
        , m_owner(owner)
        , m_accepted(std::move(accepted)) {}
    ~PipeListeningEnd() override {
        if (m_waiting != INVALID_HANDLE_VALUE)
            cancelAndClose(m_waiting, m_connect);
        else
            m_connect.release();
    }
    PipeListeningEnd(const PipeListeningEnd&) = delete;
    PipeListeningEnd& operator=(const PipeListeningEnd&) = delete;

    QString path() const override { return m_waiting != INVALID_HANDLE_VALUE ? m_path : QString(); }

    // Waits for the first connection on `instance`, the name's first, which it takes; false, with the
    // instance closed and `why` set, when the system refuses.
    bool start(HANDLE instance, QString& why) {
        if (!m_connect.make(m_owner) || !startConnect(instance, m_connect)) {
            why = QStringLiteral("%1: %2").arg(m_path, win32::systemMessage(GetLastError()));
            CloseHandle(instance);
            m_connect.release();
            return false;
        }
        m_waiting = instance;
        QObject::connect(m_connect.notifier, &QWinEventNotifier::activated, m_connect.notifier,
                         [this] { accept(); });
        return true;
    }

private:
    void accept() {
        DWORD ignored = 0;
        const HANDLE connected = m_waiting;
        const bool ok =
            !m_connect.busy || GetOverlappedResult(connected, &m_connect.overlapped, &ignored, FALSE);
        m_connect.busy = false;
        // The next start connects to a new instance; this one becomes the connection.
        const HANDLE next = makeInstance(m_path, m_descriptor.get(), false);
        m_waiting = next;
        if (next == INVALID_HANDLE_VALUE || !startConnect(next, m_connect))
            m_connect.notifier->setEnabled(false); // no instance left: no more requests heard
        auto end = std::make_unique<PipePeerEnd>(connected);
        if (ok && end->prepare(m_owner))
            m_accepted(std::move(end));
    }

    QString m_path;
    win32::OwnedDescriptor m_descriptor;
    HANDLE m_waiting = INVALID_HANDLE_VALUE; // the instance a next start connects to
    Pending m_connect;
    QObject* m_owner;
    localchannel::Accepted m_accepted;
};

} // namespace

namespace localchannel {

std::unique_ptr<ListeningEnd> listenOn(const QString& name, QObject* owner, Accepted accepted, QString& why) {
    win32::OwnedDescriptor descriptor = win32::currentUserOnlyDescriptor();
    if (!descriptor) {
        why = QStringLiteral("no access list for the user alone (%1)")
                  .arg(win32::systemMessage(GetLastError()));
        return nullptr;
    }
    const QString path = pipePath(name);
    const HANDLE instance = makeInstance(path, descriptor.get(), true);
    if (instance == INVALID_HANDLE_VALUE) {
        why = QStringLiteral("%1: %2").arg(path, win32::systemMessage(GetLastError()));
        return nullptr;
    }
    auto listening =
        std::make_unique<PipeListeningEnd>(path, std::move(descriptor), owner, std::move(accepted));
    if (!listening->start(instance, why))
        return nullptr;
    return listening;
}

} // namespace localchannel

Delivery sendToLocalListener(const QString& name, const QByteArray& bytes, int timeoutMs) {
    QElapsedTimer waited;
    waited.start();
    const std::wstring path = wide(pipePath(name));
    HANDLE pipe = INVALID_HANDLE_VALUE;
    for (;;) {
        // Identification only: the listener may learn who asks, never act as this user.
        pipe = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                           FILE_FLAG_OVERLAPPED | SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION, nullptr);
        if (pipe != INVALID_HANDLE_VALUE)
            break;
        const qint64 left = timeoutMs - waited.elapsed();
        if (GetLastError() != ERROR_PIPE_BUSY || left <= 0 || !WaitNamedPipeW(path.c_str(), DWORD(left)))
            return Delivery::NoListener;
    }
    // The system says who serves the pipe: another user's listener gets nothing, not even the fact that
    // this user started the program.
    if (!win32::pipeServedBy(pipe, win32::currentUserSid())) {
        CloseHandle(pipe);
        return Delivery::OtherUser;
    }
    Delivery delivery = Delivery::NoListener;
    OVERLAPPED overlapped{};
    overlapped.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    DWORD written = 0;
    if (overlapped.hEvent && (WriteFile(pipe, bytes.constData(), DWORD(bytes.size()), nullptr, &overlapped) ||
                              GetLastError() == ERROR_IO_PENDING)) {
        const qint64 left = std::max<qint64>(timeoutMs - waited.elapsed(), 0);
        if (WaitForSingleObject(overlapped.hEvent, DWORD(left)) != WAIT_OBJECT_0)
            CancelIoEx(pipe, &overlapped);
        if (GetOverlappedResult(pipe, &overlapped, &written, TRUE) && written == DWORD(bytes.size()))
            delivery = Delivery::Delivered;
    }
    if (overlapped.hEvent)
        CloseHandle(overlapped.hEvent);
    CloseHandle(pipe);
    return delivery;
}

} // namespace platform
