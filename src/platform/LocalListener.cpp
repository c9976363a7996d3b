// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// The listener's rules over the system's ends (LocalChannelEnds.h): each connection is read within the
// request's bound and cut into lines, closed once it passes the bound, ends, or stays too long, and the
// oldest gives way when the limit is reached.
#include "platform/LocalChannel.h"

#include "platform/LocalChannelEnds.h"
#include "platform/RequestLines.h"

#include <QTimer>

#include <algorithm>
#include <vector>

namespace platform {

struct LocalListener::Connection {
    quint64 id = 0;
    std::unique_ptr<localchannel::PeerEnd> end;
    RequestLines lines{kLongestRequest};
};

struct LocalListener::State {
    std::unique_ptr<localchannel::ListeningEnd> listening;
    QString errorString;
    int idleMs = kDefaultIdleMs;
    int connectionLimit = kDefaultConnectionLimit;
    quint64 lastId = 0;
    std::vector<std::unique_ptr<Connection>> connections; // oldest first
};

LocalListener::LocalListener(QObject* parent)
    : QObject(parent)
    , m_state(std::make_unique<State>()) {}

LocalListener::~LocalListener() {
    // The connections first, then the name they came by.
    m_state->connections.clear();
    m_state->listening.reset();
}

QString LocalListener::errorString() const {
    return m_state->errorString;
}

QString LocalListener::socketPath() const {
    return m_state->listening ? m_state->listening->path() : QString();
}

void LocalListener::setIdleTimeout(int ms) {
    m_state->idleMs = std::max(ms, 1);
}

void LocalListener::setConnectionLimit(int count) {
    m_state->connectionLimit = std::max(count, 1);
}

bool LocalListener::listen(const QString& name) {
    if (m_state->listening)
        return false;
    QString why;
    auto listening = localchannel::listenOn(
        name, this, [this](std::unique_ptr<localchannel::PeerEnd> end) { adopt(std::move(end)); }, why);
    if (!listening) {
        m_state->errorString = why;
        return false;
    }
    m_state->errorString.clear();
    m_state->listening = std::move(listening);
    return true;
}

void LocalListener::adopt(std::unique_ptr<localchannel::PeerEnd> end) {
    // A full house makes room for the newcomer: a start sends its request at once, so the oldest
    // connection is the one least likely to be a start that is still to speak.
    if (m_state->connections.size() >= static_cast<size_t>(m_state->connectionLimit))
        drop(m_state->connections.front().get());
    auto connection = std::make_unique<Connection>();
    const quint64 id = ++m_state->lastId;
    connection->id = id;
    connection->end = std::move(end);
    connection->end->watch([this, id] { readFrom(id); });
    QTimer::singleShot(m_state->idleMs, this, [this, id] {
        if (Connection* idle = find(id))
            drop(idle);
    });
    m_state->connections.push_back(std::move(connection));
    readFrom(id); // what arrived with the connection, or the first read
}

LocalListener::Connection* LocalListener::find(quint64 id) const {
    for (const auto& connection : m_state->connections) {
        if (connection->id == id)
            return connection.get();
    }
    return nullptr;
}

void LocalListener::drop(Connection* connection) {
    std::erase_if(m_state->connections, [connection](const auto& c) { return c.get() == connection; });
}

void LocalListener::readFrom(quint64 id) {
    Connection* connection = find(id);
    if (!connection)
        return;
    const localchannel::Received received = connection->end->receive(connection->lines.room());
    const QList<QByteArray> lines = connection->lines.take(received.bytes);
    // Settled before the lines are told, so that a slot which runs the event loop finds no half-handled
    // connection.
    if (received.ended || connection->lines.passedBound())
        drop(connection);
    for (const QByteArray& line : lines)
        Q_EMIT lineReceived(line);
}

} // namespace platform
