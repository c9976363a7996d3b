// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "drops/DropSite.h"

#include "drops/DropEffect.h"
#include "drops/DropPayload.h"
#include "drops/UnreadableDrop.h"
#include "platform/DirectSave.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QWidget>

#include <utility>

DropSite::DropSite(QWidget* target, QObject* parent)
    : QObject(parent)
    , m_decoder([this](const DropData& data, const QStringList& formats) { handle(data, formats); }) {
    // Before the first drag comes: the source of a drop is known only from the drag's messages.
    platform::followDragSources();
    connect(&m_decoder, &DropDecodeQueue::busyChanged, this, &DropSite::decodingChanged);
    addTarget(target);
}

void DropSite::addTarget(QWidget* widget) {
    widget->setAcceptDrops(true);
    widget->installEventFilter(this);
}

void DropSite::addStoreTarget(QWidget* widget) {
    m_storeTargets.append(widget);
    widget->installEventFilter(this);
}

bool DropSite::takes(QObject* watched, QEvent* event) {
    if (!m_storeTargets.contains(watched))
        return true;
    switch (event->type()) {
    case QEvent::DragEnter: {
        // Decided once per drag: the moves that follow would read the data again each time.
        const QMimeData* mime = static_cast<QDragEnterEvent*>(event)->mimeData();
        m_storeDrag = mime && bringsSomethingToStore(*mime);
        return m_storeDrag;
    }
    case QEvent::DragMove:
        return m_storeDrag;
    case QEvent::DragLeave:
    case QEvent::Drop:
        return std::exchange(m_storeDrag, false);
    default:
        return false;
    }
}

bool DropSite::eventFilter(QObject* watched, QEvent* event) {
    if (!takes(watched, event))
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter:
        setDragActive(true);
        dragOver(*static_cast<QDragEnterEvent*>(event));
        return true;
    case QEvent::DragMove:
        dragOver(*static_cast<QDragMoveEvent*>(event));
        return true;
    case QEvent::DragLeave:
        setDragActive(false);
        return true;
    case QEvent::Drop:
        drop(*static_cast<QDropEvent*>(event));
        setDragActive(false);
        return true;
    default:
        return QObject::eventFilter(watched, event);
    }
}

void DropSite::dragOver(QDragMoveEvent& event) {
    // Checked on every move: the keys held may change while the drag is over the site.
    const Qt::DropAction action = chooseDropAction(event.modifiers(), event.possibleActions());
    if (action == Qt::IgnoreAction || !event.mimeData() || !canDecodeDrop(*event.mimeData()) ||
        comesFromRefusedOrigin(event)) {
        event.ignore();
        return;
    }
    event.setDropAction(action);
    event.accept();
}

void DropSite::drop(QDropEvent& event) {
    const Qt::DropAction action = chooseDropAction(event.modifiers(), event.possibleActions());
    if (action == Qt::IgnoreAction || !event.mimeData() || comesFromRefusedOrigin(event)) {
        event.ignore();
        return;
    }
    if (const std::optional<bool> stored = m_directSave ? m_directSave(*event.mimeData()) : std::nullopt) {
        event.setDropAction(*stored ? action : Qt::IgnoreAction);
        event.accept();
        return;
    }
    const std::optional<DropData> data = m_decoder.decodeOrQueue(readDropPayload(*event.mimeData()));
    // A drop decoded later is taken now: the source waits for the answer and must not wait for that.
    if (data && !handle(*data, event.mimeData()->formats())) {
        // The source learns that nothing happened.
        event.setDropAction(Qt::IgnoreAction);
        event.ignore();
        return;
    }
    event.setDropAction(action);
    event.accept();
}

bool DropSite::handle(const DropData& data, const QStringList& offeredFormats) {
    if (data.isEmpty()) {
        const QString message = unreadableDropMessage(offeredFormats, data);
        if (!message.isEmpty())
            Q_EMIT unreadableDrop(message);
        return false;
    }
    try {
        if (m_handler)
            m_handler(data);
    } catch (...) {
        // A failing handler is not the user's business.
        return false;
    }
    return true;
}

bool DropSite::comesFromRefusedOrigin(const QDropEvent& event) const {
    if (!m_refusedOrigin)
        return false;
    // The source is known only for drags started in this program.
    for (const QObject* object = event.source(); object; object = object->parent()) {
        if (object == m_refusedOrigin)
            return true;
    }
    return false;
}

void DropSite::setDragActive(bool active) {
    if (active == m_dragActive)
        return;
    m_dragActive = active;
    Q_EMIT dragActiveChanged(active);
}
