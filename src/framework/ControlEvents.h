// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// The input events of one control, as handler slots, and the filter that fills them from Qt's events.

#include "framework/HandlerSlot.h"

#include <QObject>

class QWidget;
class QMouseEvent;
class QKeyEvent;

struct ControlEvents {
    TNotifyEvent onClick;
    TNotifyEvent onDblClick;
    TKeyEvent onKeyDown;
    TKeyPressEvent onKeyPress;
    TKeyEvent onKeyUp;
    TMouseEvent onMouseDown;
    TMouseMoveEvent onMouseMove;
    TMouseEvent onMouseUp;
    TNotifyEvent onResize;
};

// Translates a widget's Qt input events into its ControlEvents, once, so that handlers see the
// button, the shift state (modifiers, buttons held, ssDouble on the second press of a double click)
// and a position relative to the widget. A left release inside the pressed widget gives onClick, then
// onMouseUp. Resize events are left to the owner, which knows when its size really changed.
class EventTranslator final : public QObject {
    Q_OBJECT
public:
    EventTranslator(QWidget& target, ControlEvents& events, QObject* sender);

    static TShiftState shiftState(Qt::KeyboardModifiers mods, Qt::MouseButtons buttons);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool mousePress(QMouseEvent* e, bool isDouble);
    bool mouseRelease(QMouseEvent* e);
    bool mouseMove(QMouseEvent* e);
    bool key(QKeyEvent* e, bool down);

    QWidget& m_target;
    ControlEvents& m_events;
    QObject* m_sender;
    bool m_clickPending = false; // a plain left press is down on the target
};
