// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// The two ends of the local channel (LocalChannel.h) that each system makes its own way (posix/,
// win32/): the listening end, which hands over each connection it accepts, and a connection's end,
// which passes on what its peer sends. LocalListener keeps the rules over them: who is heard, how much,
// for how long.

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace platform::localchannel {

// What a peer has sent since the last look.
struct Received {
    QByteArray bytes;
    bool ended = false; // the peer has closed its end, or the connection failed: nothing more comes
};

// One accepted connection, as the system holds it. Destroying it closes the connection; that may happen
// inside its own ready call.
class PeerEnd {
public:
    virtual ~PeerEnd() = default;

    // Calls `ready` on this thread each time receive() may have more to give.
    virtual void watch(std::function<void()> ready) = 0;

    // What the peer sent that is there now, at most `most` bytes (> 0), without waiting; until the next
    // call the end takes no more from the peer than what is left of `most`.
    virtual Received receive(qsizetype most) = 0;
};

// The name others connect to, as long as it lives.
class ListeningEnd {
public:
    virtual ~ListeningEnd() = default;

    // Where the system has the name while connections are accepted on it, else empty.
    virtual QString path() const = 0;
};

using Accepted = std::function<void(std::unique_ptr<PeerEnd>)>;

// Listens on `name` the system's way, giving each accepted connection to `accepted` on this thread;
// `owner` (which outlives the ends) parents the event notifiers. Nothing, and `why` (one line for the
// user), when the name cannot be listened on.
std::unique_ptr<ListeningEnd> listenOn(const QString& name, QObject* owner, Accepted accepted, QString& why);

} // namespace platform::localchannel
