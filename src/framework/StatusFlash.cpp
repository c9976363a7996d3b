#include "framework/StatusFlash.h"

#include <QLabel>

StatusFlash::StatusFlash(QLabel& label, int showMs, QObject* parent)
    : QObject(parent)
    , m_label(&label) {
    m_timer.setSingleShot(true);
    m_timer.setInterval(showMs);
    connect(&m_timer, &QTimer::timeout, this, &StatusFlash::restore);
}

void StatusFlash::show(const QString& message) {
    if (!m_label || message.isEmpty())
        return;
    if (!showing())
        m_ownText = m_label->text();
    // The label's text is also its accessible name, so assistive technology reads the message too.
    m_label->setText(message);
    m_timer.start();
}

void StatusFlash::restore() {
    if (!m_label)
        return;
    m_label->setText(m_ownText);
}
