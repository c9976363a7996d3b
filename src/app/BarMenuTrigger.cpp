// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "app/BarMenuTrigger.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

BarMenuTrigger::BarMenuTrigger(QMenu& menu, QWidget& window, QWidget& panel, OwnsRequest ownsRequest,
                               QObject* parent)
    : QObject(parent)
    , m_menu(menu)
    , m_window(window)
    , m_panel(panel)
    , m_ownsRequest(std::move(ownsRequest)) {
    qApp->installEventFilter(this);
}

BarMenuTrigger::~BarMenuTrigger() {
    qApp->removeEventFilter(this);
}

void BarMenuTrigger::popupAt(QPoint globalPos, QWidget* origin) {
    if (m_pending || m_menu.isVisible())
        return;
    m_pending = true;
    Q_EMIT requested(origin);
    // After the event has finished its way through the widgets: the menu runs its own loop.
    QTimer::singleShot(0, this, [this, globalPos] {
        m_pending = false;
        m_menu.popup(globalPos);
    });
}

bool BarMenuTrigger::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonRelease && type != QEvent::ContextMenu)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != &m_window)
        return false;
    const QPoint at = type == QEvent::MouseButtonRelease
                          ? static_cast<QMouseEvent*>(event)->globalPosition().toPoint()
                          : static_cast<QContextMenuEvent*>(event)->globalPos();
    if (m_ownsRequest && !m_ownsRequest(widget, at))
        return false;

    if (type == QEvent::MouseButtonRelease) {
        if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
            popupAt(at, widget);
        return false; // the release itself goes on to the bar
    }
    auto* request = static_cast<QContextMenuEvent*>(event);
    if (request->reason() == QContextMenuEvent::Keyboard) {
        // No mouse position: the menu opens at the top-left of its owner.
        QWidget* owner = m_panel.isVisible() && m_panel.isAncestorOf(widget) ? &m_panel : &m_window;
        popupAt(owner->mapToGlobal(QPoint(0, 0)), widget);
    }
    return true; // no widget of the bar shows a menu of its own on the press
}
