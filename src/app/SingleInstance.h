// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// One bar per set of user files (settings, notes, store folder): the first start holds a lock file
// beside the settings file and listens on a local socket; a later start finds the lock held, asks the
// running bar to come to the front through the socket, and ends.
//
// The lock is a system lock on the file (platform/ExclusiveFileLock.h): a bar that was killed leaves the
// file behind, but the system has let go of its lock, so the next start takes it. The socket's name is
// derived from the settings file's path, so copies with different files run side by side; it lives in a
// folder that is the user's alone, and a later start hands over only to a bar of the same user. Where
// no such socket can be made, the bar runs all the same (it holds the lock) and says why.

#include "platform/ExclusiveFileLock.h"

#include <QObject>
#include <QString>

namespace platform {
class LocalListener;
}

class SingleInstance final : public QObject {
    Q_OBJECT
public:
    enum class Outcome {
        First,      // this is the only bar: go on starting
        HandedOver, // a running bar was asked to come to the front: end with status 0
        NoAnswer,   // another bar holds the lock but does not answer: end with an error
    };

    explicit SingleInstance(const QString& settingsFile, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Takes the lock and listens, or hands over to the bar that holds it (waiting up to `answerMs` for
    // it to answer, since it may itself be starting). A bar of another user is never asked.
    Outcome claim(int answerMs = 1500);

    // After claim() gave First: why later starts cannot reach this bar, one line for the user; empty
    // when the bar listens.
    QString listenProblem() const { return m_listenProblem; }

    QString lockFile() const;
    // This bar holds the lock (claim gave First and a lock could be had): no other bar uses these files.
    bool holdsLock() const { return m_holdsLock; }
    QString serverName() const { return m_serverName; }

    // The socket name for a settings file: short enough for a socket path, one per file.
    static QString serverNameFor(const QString& settingsFile);

Q_SIGNALS:
    // Another start asked this bar to open and come to the front.
    void activationRequested();

private:
    bool listen();

    QString m_settingsFile;
    QString m_serverName;
    QString m_listenProblem;
    platform::ExclusiveFileLock m_lock;
    bool m_holdsLock = false;
    platform::LocalListener* m_listener = nullptr;
};
