// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "drops/DragEnterWatch.h"

#include <QDragEnterEvent>
#include <QWidget>

DragEnterWatch::DragEnterWatch(QWidget* widget, QObject* parent)
    : QObject(parent) {
    // Qt delivers drag events only to widgets that accept drops.
    widget->setAcceptDrops(true);
    widget->installEventFilter(this);
}

bool DragEnterWatch::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::DragEnter) {
        Q_EMIT dragEntered();
        event->ignore();
        return true;
    }
    if (event->type() == QEvent::DragMove || event->type() == QEvent::Drop) {
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
