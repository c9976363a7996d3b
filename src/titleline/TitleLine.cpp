// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "titleline/TitleLine.h"

#include <QLabel>

TitleLine::TitleLine(QLabel& label, int flashMs, QObject* parent)
    : QObject(parent)
    , m_label(&label) {
    m_timer.setSingleShot(true);
    m_timer.setInterval(flashMs);
    connect(&m_timer, &QTimer::timeout, this, &TitleLine::restore);
}

void TitleLine::showMessage(const QString& message) {
    if (!m_label)
        return;
    m_label->setToolTip(message);
    // A passing message that shows now keeps its time; the lasting one comes when it has gone.
    if (flashing())
        m_ownText = message;
    else
        m_label->setText(message);
}

void TitleLine::flash(const QString& message) {
    if (!m_label || message.isEmpty())
        return;
    if (!flashing())
        m_ownText = m_label->text();
    // The label's text is also its accessible name, so assistive technology reads the message too.
    m_label->setText(message);
    m_timer.start();
}

void TitleLine::restore() {
    if (!m_label)
        return;
    m_label->setText(m_ownText);
}
