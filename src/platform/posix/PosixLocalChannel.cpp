// POSIX: a Unix-domain stream socket in the temporary folder, readable and writable by its owner only.
#include "platform/LocalChannel.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSocketNotifier>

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

// The socket's path for `name`; false when it does not fit a socket address.
bool addressFor(const QString& name, sockaddr_un& address, QByteArray& path) {
    path = QFile::encodeName(QDir::tempPath() + QLatin1Char('/') + name);
    address = {};
    address.sun_family = AF_UNIX;
    if (path.isEmpty() || static_cast<size_t>(path.size()) >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
    return true;
}

} // namespace

struct LocalListener::Connection {
    int fd = -1;
    QSocketNotifier* notifier = nullptr;
    QByteArray pending; // a line not yet complete
};

struct LocalListener::State {
    int fd = -1;
    QByteArray path;
    QSocketNotifier* notifier = nullptr;
    std::vector<std::unique_ptr<Connection>> connections;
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

bool LocalListener::listen(const QString& name) {
    sockaddr_un address;
    QByteArray path;
    if (m_state->fd >= 0 || !addressFor(name, address, path))
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // The caller holds the right to this name: a socket file of that name is a leftover.
    ::unlink(path.constData());
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::chmod(path.constData(), S_IRUSR | S_IWUSR) != 0 || ::listen(fd, 8) != 0) {
        ::close(fd);
        return false;
    }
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
        auto connection = std::make_unique<Connection>();
        Connection* raw = connection.get();
        raw->fd = fd;
        raw->notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
        connect(raw->notifier, &QSocketNotifier::activated, this, [this, raw] { readFrom(raw); });
        m_state->connections.push_back(std::move(connection));
        readFrom(raw); // what arrived with the connection
    }
}

void LocalListener::readFrom(Connection* connection) {
    // A request is a word or two: a connection that sends more without a line break is not one of ours.
    constexpr qsizetype kLongestLine = 4096;
    char buffer[512];
    bool ended = false;
    while (true) {
        const ssize_t n = ::read(connection->fd, buffer, sizeof buffer);
        if (n > 0) {
            connection->pending.append(buffer, n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        ended = n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
        break;
    }
    QList<QByteArray> lines;
    for (qsizetype end; (end = connection->pending.indexOf('\n')) >= 0;) {
        lines.append(connection->pending.left(end));
        connection->pending.remove(0, end + 1);
    }
    if (connection->pending.size() > kLongestLine)
        ended = true;
    if (ended) {
        // The notifier may be the sender of this call: it goes later, and is off until then.
        connection->notifier->setEnabled(false);
        connection->notifier->deleteLater();
        ::close(connection->fd);
        std::erase_if(m_state->connections, [connection](const auto& c) { return c.get() == connection; });
    }
    for (const QByteArray& line : lines)
        Q_EMIT lineReceived(line);
}

bool sendToLocalListener(const QString& name, const QByteArray& bytes, int timeoutMs) {
    sockaddr_un address;
    QByteArray path;
    if (!addressFor(name, address, path))
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // A local connect completes at once, or fails at once (no listener, or its queue is full).
    bool sent = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    QElapsedTimer waited;
    waited.start();
    for (qsizetype done = 0; sent && done < bytes.size();) {
        const ssize_t n =
            ::send(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done), MSG_NOSIGNAL);
        if (n > 0) {
            done += n;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
            pollfd writable{fd, POLLOUT, 0};
            const qint64 left = timeoutMs - waited.elapsed();
            sent = left > 0 && ::poll(&writable, 1, static_cast<int>(left)) > 0;
        } else {
            sent = false;
        }
    }
    ::close(fd);
    return sent;
}

} // namespace platform
