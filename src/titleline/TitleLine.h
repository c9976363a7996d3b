// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class QLabel;

// The one place where messages for the user show on the bar: its title line. No box opens, nothing
// takes the focus or raises a window. A lasting message (a notes file that cannot be read, a login
// entry that could not be changed) takes the place of the title, with the same tooltip, until the next
// one. A passing message (how a copy ended) shows for a while and then gives back what was there; a
// new passing message replaces the one showing and starts the time again.
class TitleLine final : public QObject {
    Q_OBJECT
public:
    static constexpr int kFlashMs = 5000;

    explicit TitleLine(QLabel& label, int flashMs = kFlashMs, QObject* parent = nullptr);

    void showMessage(const QString& message);
    void flash(const QString& message);
    bool flashing() const { return m_timer.isActive(); }
    // How long the passing message showing now still shows, in ms; -1 when none shows.
    int flashLeftMs() const { return m_timer.remainingTime(); }

private:
    void restore();

    QPointer<QLabel> m_label;
    QString m_ownText; // what the line shows when no passing message does
    QTimer m_timer;
};
