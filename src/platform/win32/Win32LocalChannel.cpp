// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// Windows: a named pipe whose name holds the user's security identifier, made with an access list that
// lets only that user connect, and made as the name's first instance so that a pipe someone else made
// first is never joined. The sender asks who serves the pipe (WinPipeOwner.h) before it sends. Reads are
// overlapped, each connection's completion event watched by the event loop.
#include "platform/LocalChannel.h"

#include "platform/UserAccess.h"

#include "platform/win32/WinPipeOwner.h"
#include "platform/win32/WinSecurity.h"
#include "platform/win32/WinText.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QWinEventNotifier>

#include <windows.h>

#include <algorithm>
#include <array>
#include <vector>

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

} // namespace

struct LocalListener::Connection {
    quint64 id = 0;
    HANDLE pipe = INVALID_HANDLE_VALUE;
    Pending read;
    std::array<char, 512> buffer{};
    qsizetype received = 0; // bytes read so far
    QByteArray pending;     // a line not yet complete
};

struct LocalListener::State {
    QString path;
    QString errorString;
    HANDLE waiting = INVALID_HANDLE_VALUE; // the instance a next start connects to
    Pending connect;
    int idleMs = kDefaultIdleMs;
    int connectionLimit = kDefaultConnectionLimit;
    quint64 lastId = 0;
    std::vector<std::unique_ptr<Connection>> connections; // oldest first
    win32::OwnedDescriptor descriptor;
};

namespace {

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

} // namespace

LocalListener::LocalListener(QObject* parent)
    : QObject(parent)
    , m_state(std::make_unique<State>()) {}

LocalListener::~LocalListener() {
    for (const auto& connection : m_state->connections)
        cancelAndClose(connection->pipe, connection->read);
    if (m_state->waiting != INVALID_HANDLE_VALUE)
        cancelAndClose(m_state->waiting, m_state->connect);
}

QString LocalListener::errorString() const {
    return m_state->errorString;
}

QString LocalListener::socketPath() const {
    return m_state->waiting != INVALID_HANDLE_VALUE ? m_state->path : QString();
}

void LocalListener::setIdleTimeout(int ms) {
    m_state->idleMs = std::max(ms, 1);
}

void LocalListener::setConnectionLimit(int count) {
    m_state->connectionLimit = std::max(count, 1);
}

bool LocalListener::listen(const QString& name) {
    if (m_state->waiting != INVALID_HANDLE_VALUE)
        return false;
    m_state->descriptor = win32::currentUserOnlyDescriptor();
    if (!m_state->descriptor) {
        m_state->errorString = QStringLiteral("no access list for the user alone (%1)")
                                   .arg(win32::systemMessage(GetLastError()));
        return false;
    }
    const QString path = pipePath(name);
    const HANDLE instance = makeInstance(path, m_state->descriptor.get(), true);
    if (instance == INVALID_HANDLE_VALUE) {
        m_state->errorString = QStringLiteral("%1: %2").arg(path, win32::systemMessage(GetLastError()));
        return false;
    }
    if (!m_state->connect.make(this) || !startConnect(instance, m_state->connect)) {
        m_state->errorString = QStringLiteral("%1: %2").arg(path, win32::systemMessage(GetLastError()));
        CloseHandle(instance);
        m_state->connect.release();
        return false;
    }
    m_state->errorString.clear();
    m_state->path = path;
    m_state->waiting = instance;
    connect(m_state->connect.notifier, &QWinEventNotifier::activated, this, &LocalListener::accept);
    return true;
}

void LocalListener::accept() {
    DWORD ignored = 0;
    const HANDLE connected = m_state->waiting;
    const bool ok = !m_state->connect.busy ||
                    GetOverlappedResult(connected, &m_state->connect.overlapped, &ignored, FALSE);
    m_state->connect.busy = false;
    // The next start connects to a new instance; this one becomes the connection.
    const HANDLE next = makeInstance(m_state->path, m_state->descriptor.get(), false);
    m_state->waiting = next;
    if (next == INVALID_HANDLE_VALUE || !startConnect(next, m_state->connect))
        m_state->connect.notifier->setEnabled(false); // no instance left: no more requests heard
    if (!ok) {
        DisconnectNamedPipe(connected);
        CloseHandle(connected);
        return;
    }
    // A full house makes room for the newcomer: the oldest connection is the one least likely to be a
    // start that is still to speak.
    if (m_state->connections.size() >= static_cast<size_t>(m_state->connectionLimit))
        drop(m_state->connections.front().get());
    auto connection = std::make_unique<Connection>();
    const quint64 id = ++m_state->lastId;
    connection->id = id;
    connection->pipe = connected;
    if (!connection->read.make(this)) {
        DisconnectNamedPipe(connected);
        CloseHandle(connected);
        return;
    }
    connect(connection->read.notifier, &QWinEventNotifier::activated, this, [this, id] { readFrom(id); });
    QTimer::singleShot(m_state->idleMs, this, [this, id] {
        if (Connection* idle = find(id))
            drop(idle);
    });
    Connection* started = connection.get();
    m_state->connections.push_back(std::move(connection));
    // The first read; its completion comes through the notifier.
    const DWORD room = DWORD(std::min<qsizetype>(started->buffer.size(), kLongestRequest + 1));
    if (!startRead(started->pipe, started->buffer.data(), room, started->read))
        drop(started);
}

LocalListener::Connection* LocalListener::find(quint64 id) const {
    for (const auto& connection : m_state->connections) {
        if (connection->id == id)
            return connection.get();
    }
    return nullptr;
}

void LocalListener::drop(Connection* connection) {
    cancelAndClose(connection->pipe, connection->read);
    std::erase_if(m_state->connections, [connection](const auto& c) { return c.get() == connection; });
}

void LocalListener::readFrom(quint64 id) {
    Connection* connection = find(id);
    if (!connection)
        return;
    DWORD got = 0;
    bool ended = !GetOverlappedResult(connection->pipe, &connection->read.overlapped, &got, FALSE) &&
                 GetLastError() != ERROR_MORE_DATA;
    connection->read.busy = false;
    connection->received += got;
    connection->pending.append(connection->buffer.data(), got);
    const bool tooLong = connection->received > kLongestRequest;
    if (tooLong)
        connection->pending.truncate(connection->pending.size() - (connection->received - kLongestRequest));
    QList<QByteArray> lines;
    for (qsizetype end; (end = connection->pending.indexOf('\n')) >= 0;) {
        lines.append(connection->pending.left(end));
        connection->pending.remove(0, end + 1);
    }
    if (!ended && !tooLong) {
        // Never more than one byte past the bound is read: that byte tells that the bound was passed.
        const DWORD room =
            DWORD(std::min<qsizetype>(connection->buffer.size(), kLongestRequest + 1 - connection->received));
        ended = !startRead(connection->pipe, connection->buffer.data(), room, connection->read);
    }
    if (ended || tooLong)
        drop(connection);
    for (const QByteArray& line : lines)
        Q_EMIT lineReceived(line);
}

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
