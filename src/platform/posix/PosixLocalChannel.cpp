// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// POSIX: a Unix-domain stream socket in a folder that only its user may enter
// (PosixLocalChannelFolders.h); the sender asks the system who listens (SO_PEERCRED) before it sends.
#include "platform/LocalChannel.h"

#include "platform/UserAccess.h"
#include "platform/posix/PosixLocalChannelFolders.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

// The socket address of PATH; false when it does not fit one.
bool addressFor(const QByteArray& path, sockaddr_un& address) {
    address = {};
    address.sun_family = AF_UNIX;
    if (path.isEmpty() || static_cast<size_t>(path.size()) >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
    return true;
}

QByteArray socketPathIn(const QString& folder, const QString& name) {
    return QFile::encodeName(folder + QLatin1Char('/') + name);
}

// Sends all of BYTES on the connected socket FD within what is left of TIMEOUTMS.
bool sendAll(int fd, const QByteArray& bytes, int timeoutMs, const QElapsedTimer& waited) {
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n =
            ::send(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done), MSG_NOSIGNAL);
        if (n > 0) {
            done += n;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
            pollfd writable{fd, POLLOUT, 0};
            const qint64 left = timeoutMs - waited.elapsed();
            if (left <= 0 || ::poll(&writable, 1, static_cast<int>(left)) <= 0)
                return false;
        } else {
            return false;
        }
    }
    return true;
}

Delivery sendTo(const QByteArray& path, const QByteArray& bytes, int timeoutMs, const QElapsedTimer& waited) {
    sockaddr_un address;
    if (!addressFor(path, address))
        return Delivery::NoListener;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return Delivery::NoListener;
    Delivery delivery = Delivery::NoListener;
    // A local connect completes at once, or fails at once (no listener, or its queue is full).
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
        // The system records who called listen(): a socket of another user's gets nothing, not even
        // the fact that this user started the program.
        ucred peer{};
        socklen_t size = sizeof peer;
        if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || peer.uid != ::geteuid())
            delivery = Delivery::OtherUser;
        else if (sendAll(fd, bytes, timeoutMs, waited))
            delivery = Delivery::Delivered;
    }
    ::close(fd);
    return delivery;
}

} // namespace

struct LocalListener::Connection {
    quint64 id = 0;
    int fd = -1;
    QSocketNotifier* notifier = nullptr;
    qsizetype received = 0; // bytes read so far
    QByteArray pending;     // a line not yet complete
};

struct LocalListener::State {
    int fd = -1;
    QByteArray path;
    QString errorString;
    QSocketNotifier* notifier = nullptr;
    int idleMs = kDefaultIdleMs;
    int connectionLimit = kDefaultConnectionLimit;
    quint64 lastId = 0;
    std::vector<std::unique_ptr<Connection>> connections; // oldest first
};

LocalListener::LocalListener(QObject* parent)
    : QObject(parent)
    , m_state(std::make_unique<State>()) {}

LocalListener::~LocalListener() {
    for (const auto& connection : m_state->connections)
        ::close(connection->fd);
    if (m_state->fd >= 0) {
        ::close(m_state->fd);
        ::unlink(m_state->path.constData());
    }
}

QString LocalListener::errorString() const {
    return m_state->errorString;
}

QString LocalListener::socketPath() const {
    return m_state->fd >= 0 ? QFile::decodeName(m_state->path) : QString();
}

void LocalListener::setIdleTimeout(int ms) {
    m_state->idleMs = std::max(ms, 1);
}

void LocalListener::setConnectionLimit(int count) {
    m_state->connectionLimit = std::max(count, 1);
}

bool LocalListener::listen(const QString& name) {
    if (m_state->fd >= 0)
        return false;
    QString why;
    const QString folder = posix::makeLocalSocketFolder(why);
    if (folder.isEmpty()) {
        m_state->errorString = QStringLiteral("no private folder for the socket (%1)").arg(why);
        return false;
    }
    const QByteArray path = socketPathIn(folder, name);
    sockaddr_un address;
    if (!addressFor(path, address)) {
        m_state->errorString = QStringLiteral("%1 is too long for a socket").arg(QFile::decodeName(path));
        return false;
    }
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    // The folder is the user's alone and the caller holds the right to this name: an entry of that
    // name is a leftover of a program that ended.
    ::unlink(path.constData());
    if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::chmod(path.constData(), S_IRUSR | S_IWUSR) != 0 || ::listen(fd, 8) != 0) {
        m_state->errorString = QStringLiteral("%1: %2").arg(QFile::decodeName(path),
                                                            QString::fromLocal8Bit(std::strerror(errno)));
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    m_state->errorString.clear();
    m_state->fd = fd;
    m_state->path = path;
    m_state->notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(m_state->notifier, &QSocketNotifier::activated, this, &LocalListener::accept);
    return true;
}

void LocalListener::accept() {
    while (true) {
        const int fd = ::accept4(m_state->fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0)
            return; // EAGAIN: all taken; anything else: the next connection may do better
        // A full house makes room for the newcomer: a start sends its request at once, so the oldest
        // connection is the one least likely to be a start that is still to speak.
        if (m_state->connections.size() >= static_cast<size_t>(m_state->connectionLimit))
            drop(m_state->connections.front().get());
        auto connection = std::make_unique<Connection>();
        const quint64 id = ++m_state->lastId;
        connection->id = id;
        connection->fd = fd;
        connection->notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
        connect(connection->notifier, &QSocketNotifier::activated, this, [this, id] { readFrom(id); });
        QTimer::singleShot(m_state->idleMs, this, [this, id] {
            if (Connection* idle = find(id))
                drop(idle);
        });
        m_state->connections.push_back(std::move(connection));
        readFrom(id); // what arrived with the connection
    }
}

LocalListener::Connection* LocalListener::find(quint64 id) const {
    for (const auto& connection : m_state->connections) {
        if (connection->id == id)
            return connection.get();
    }
    return nullptr;
}

void LocalListener::drop(Connection* connection) {
    // The notifier may be the sender of this call: it goes later, and is off until then.
    connection->notifier->setEnabled(false);
    connection->notifier->deleteLater();
    ::close(connection->fd);
    std::erase_if(m_state->connections, [connection](const auto& c) { return c.get() == connection; });
}

void LocalListener::readFrom(quint64 id) {
    Connection* connection = find(id);
    if (!connection)
        return;
    char buffer[512];
    bool ended = false;
    QList<QByteArray> lines;
    // Never more than one byte past the bound is read: that byte tells that the bound was passed.
    while (!ended && connection->received <= kLongestRequest) {
        const size_t room = static_cast<size_t>(kLongestRequest + 1 - connection->received);
        const ssize_t n = ::read(connection->fd, buffer, std::min(sizeof buffer, room));
        if (n > 0) {
            connection->received += n;
            connection->pending.append(buffer, n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            ended = n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
            break;
        }
    }
    const bool tooLong = connection->received > kLongestRequest;
    if (tooLong)
        connection->pending.chop(1); // the byte past the bound only tells that it was passed
    for (qsizetype end; (end = connection->pending.indexOf('\n')) >= 0;) {
        lines.append(connection->pending.left(end));
        connection->pending.remove(0, end + 1);
    }
    if (ended || tooLong)
        drop(connection);
    for (const QByteArray& line : lines)
        Q_EMIT lineReceived(line);
}

Delivery sendToLocalListener(const QString& name, const QByteArray& bytes, int timeoutMs) {
    QElapsedTimer waited;
    waited.start();
    Delivery best = Delivery::NoListener;
    // Only folders that are the user's alone now: nothing is made or sent anywhere else.
    for (const QString& folder : posix::localSocketFolders()) {
        if (folderPrivacy(folder) != FolderPrivacy::Private)
            continue;
        const Delivery delivery = sendTo(socketPathIn(folder, name), bytes, timeoutMs, waited);
        if (delivery == Delivery::Delivered)
            return delivery;
        if (delivery == Delivery::OtherUser)
            best = delivery;
    }
    return best;
}

} // namespace platform
