// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "app/SingleInstance.h"

#include "platform/LocalChannel.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>

namespace {
constexpr char kActivate[] = "activate";
}

SingleInstance::SingleInstance(const QString& settingsFile, QObject* parent)
    : QObject(parent)
    , m_settingsFile(QFileInfo(settingsFile).absoluteFilePath())
    , m_serverName(serverNameFor(m_settingsFile)) {}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::lockFile() const {
    return m_settingsFile + QStringLiteral(".running");
}

QString SingleInstance::serverNameFor(const QString& settingsFile) {
    const QByteArray hash = QCryptographicHash::hash(QFileInfo(settingsFile).absoluteFilePath().toUtf8(),
                                                     QCryptographicHash::Sha1);
    // The folder is the user's own (platform/LocalChannel.h): the name needs no user id.
    return QStringLiteral("ledgewin-%1").arg(QString::fromLatin1(hash.toHex().left(16)));
}

SingleInstance::Outcome SingleInstance::claim(int answerMs) {
    using Lock = platform::ExclusiveFileLock;
    // Without a lock (a read-only folder) the bar runs without the one-bar rule rather than not at all.
    if (const Lock::Result result = m_lock.tryLock(lockFile()); result != Lock::Result::HeldElsewhere) {
        m_holdsLock = result == Lock::Result::Taken;
        listen();
        return Outcome::First;
    }
    QElapsedTimer waited;
    waited.start();
    do {
        const QByteArray request = QByteArray(kActivate) + '\n';
        if (platform::sendToLocalListener(m_serverName, request, 500) == platform::Delivery::Delivered)
            return Outcome::HandedOver;
        // The owner may have ended meanwhile: then this start is the bar.
        if (const Lock::Result result = m_lock.tryLock(lockFile()); result != Lock::Result::HeldElsewhere) {
            m_holdsLock = result == Lock::Result::Taken;
            listen();
            return Outcome::First;
        }
        QThread::msleep(50); // the running bar may still be setting up its socket
    } while (waited.elapsed() < answerMs);
    return Outcome::NoAnswer;
}

bool SingleInstance::listen() {
    m_listener = new platform::LocalListener(this);
    connect(m_listener, &platform::LocalListener::lineReceived, this, [this](const QByteArray& line) {
        // Queued: the bar's opening runs a slide that dispatches events, the listener's among them.
        if (line == kActivate)
            QMetaObject::invokeMethod(this, &SingleInstance::activationRequested, Qt::QueuedConnection);
    });
    // Holding the lock means that a socket of this name is a dead bar's leftover.
    if (m_listener->listen(m_serverName)) {
        m_listenProblem.clear();
        return true;
    }
    m_listenProblem = tr("A second start cannot reach this bar: %1").arg(m_listener->errorString());
    return false;
}
