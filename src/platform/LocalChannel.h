// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// Short requests between starts of the program on one machine: a local stream socket in a folder that
// only this user can enter (on Windows a named pipe that only this user may open), found by name, and
// answered only when its listener is the same user. The listener's rules (LocalListener.cpp) hold on
// every system; the socket or pipe is each system's own (LocalChannelEnds.h, posix/, win32/). It needs
// nothing beyond Qt Core, so the program loads no network library (and what that library loads) only to
// hear one word from its next start.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <memory>

namespace platform {

namespace localchannel {
class PeerEnd;
} // namespace localchannel

// Listens on a named local socket and reports each line that arrives, without its line break. A
// request is a word or two: a connection is closed once it has sent more than kLongestRequest bytes
// (a longer line is not read to its end), when it has been open kDefaultIdleMs, and, when
// kDefaultConnectionLimit are open, the oldest is closed for a new one.
class LocalListener final : public QObject {
    Q_OBJECT
public:
    static constexpr qsizetype kLongestRequest = 4096;
    static constexpr int kDefaultIdleMs = 3000;
    static constexpr int kDefaultConnectionLimit = 8;

    explicit LocalListener(QObject* parent = nullptr);
    ~LocalListener() override;

    // Listens on `name` (a plain name, no folder) in the first of the user's private socket folders
    // that is, or can be made, the user's alone, taking the place of a socket of that name that a
    // program which ended left behind. Returns false when no socket can be made; errorString() says why.
    bool listen(const QString& name);

    // Why the last listen() failed, one line for the user; empty after a listen() that worked.
    QString errorString() const;

    // The socket's path while listening, else empty.
    QString socketPath() const;

    // How long a connection may stay open, for connections accepted from now on (ms > 0).
    void setIdleTimeout(int ms);

    // How many connections stay open at once (count > 0).
    void setConnectionLimit(int count);

Q_SIGNALS:
    void lineReceived(const QByteArray& line);

private:
    struct Connection;
    void adopt(std::unique_ptr<localchannel::PeerEnd> end);
    void readFrom(quint64 id);
    Connection* find(quint64 id) const;
    void drop(Connection* connection);

    struct State;
    std::unique_ptr<State> m_state;
};

enum class Delivery {
    Delivered,  // all bytes went to a listener of the running user's
    NoListener, // no listener answered in any of the user's private socket folders
    OtherUser,  // a listener answered but runs as another user: nothing was sent to it
};

// Connects to the listener on `name` in each of the user's private socket folders in turn, and sends
// `bytes` to the first one that answers as the running user, within `timeoutMs`.
Delivery sendToLocalListener(const QString& name, const QByteArray& bytes, int timeoutMs);

} // namespace platform
