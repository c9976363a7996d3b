// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// POSIX: a Unix-domain stream socket in a folder that only its user may enter
// (PosixLocalChannelFolders.h); the sender asks the system who listens (SO_PEERCRED) before it sends.
#include "platform/LocalChannel.h"

#include "platform/LocalChannelEnds.h"
#include "platform/UserAccess.h"
#include "platform/posix/PosixLocalChannelFolders.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSocketNotifier>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>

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

// A connection's end: a non-blocking socket, read when the system says it is readable.
class SocketPeerEnd final : public localchannel::PeerEnd {
public:
    explicit SocketPeerEnd(int fd, QObject* owner)
        : m_fd(fd)
        , m_notifier(new QSocketNotifier(fd, QSocketNotifier::Read, owner)) {}
    ~SocketPeerEnd() override {
        // The notifier may be the sender of this call: it goes later, and is off until then.
        m_notifier->setEnabled(false);
        m_notifier->deleteLater();
        ::close(m_fd);
    }
    SocketPeerEnd(const SocketPeerEnd&) = delete;
    SocketPeerEnd& operator=(const SocketPeerEnd&) = delete;

    void watch(std::function<void()> ready) override {
        QObject::connect(m_notifier, &QSocketNotifier::activated, m_notifier, std::move(ready));
    }

    localchannel::Received receive(qsizetype most) override {
        localchannel::Received received;
        char buffer[512];
        while (received.bytes.size() < most) {
            const size_t room = static_cast<size_t>(most - received.bytes.size());
            const ssize_t n = ::read(m_fd, buffer, std::min(sizeof buffer, room));
            if (n > 0) {
                received.bytes.append(buffer, n);
            } else if (n < 0 && errno == EINTR) {
                continue;
            } else {
                received.ended = n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
                break;
            }
        }
        return received;
    }

private:
    int m_fd;
    QSocketNotifier* m_notifier;
};

// The socket others connect to; removed when it goes.
class SocketListeningEnd final : public localchannel::ListeningEnd {
public:
    explicit SocketListeningEnd(int fd, QByteArray path, QObject* owner, localchannel::Accepted accepted)
        : m_fd(fd)
        , m_path(std::move(path))
        , m_owner(owner)
        , m_accepted(std::move(accepted))
        , m_notifier(new QSocketNotifier(fd, QSocketNotifier::Read, owner)) {
        QObject::connect(m_notifier, &QSocketNotifier::activated, m_notifier, [this] { acceptAll(); });
    }
    ~SocketListeningEnd() override {
        m_notifier->setEnabled(false);
        m_notifier->deleteLater();
        ::close(m_fd);
        ::unlink(m_path.constData());
    }
    SocketListeningEnd(const SocketListeningEnd&) = delete;
    SocketListeningEnd& operator=(const SocketListeningEnd&) = delete;

    QString path() const override { return QFile::decodeName(m_path); }

private:
    void acceptAll() {
        while (true) {
            const int fd = ::accept4(m_fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (fd < 0)
                return; // EAGAIN: all taken; anything else: the next connection may do better
            m_accepted(std::make_unique<SocketPeerEnd>(fd, m_owner));
        }
    }

    int m_fd;
    QByteArray m_path;
    QObject* m_owner;
    localchannel::Accepted m_accepted;
    QSocketNotifier* m_notifier;
};

} // namespace

namespace localchannel {

std::unique_ptr<ListeningEnd> listenOn(const QString& name, QObject* owner, Accepted accepted, QString& why) {
    QString folderProblem;
    const QString folder = posix::makeLocalSocketFolder(folderProblem);
    if (folder.isEmpty()) {
        why = QStringLiteral("no private folder for the socket (%1)").arg(folderProblem);
        return nullptr;
    }
    QByteArray path = socketPathIn(folder, name);
    sockaddr_un address;
    if (!addressFor(path, address)) {
        why = QStringLiteral("%1 is too long for a socket").arg(QFile::decodeName(path));
        return nullptr;
    }
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    // The folder is the user's alone and the caller holds the right to this name: an entry of that
    // name is a leftover of a program that ended.
    ::unlink(path.constData());
    if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::chmod(path.constData(), S_IRUSR | S_IWUSR) != 0 || ::listen(fd, 8) != 0) {
        why = QStringLiteral("%1: %2").arg(QFile::decodeName(path),
                                           QString::fromLocal8Bit(std::strerror(errno)));
        if (fd >= 0)
            ::close(fd);
        return nullptr;
    }
    return std::make_unique<SocketListeningEnd>(fd, std::move(path), owner, std::move(accepted));
}

} // namespace localchannel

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
