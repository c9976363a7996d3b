// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "framework/ControlEvents.h"

#include "framework/VirtualKeys.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace {

// Returns false for other buttons and leaves out unset, so a caller must not read it then.
bool toButton(Qt::MouseButton b, TMouseButton& out) {
    switch (b) {
    case Qt::LeftButton:
        out = mbLeft;
        return true;
    case Qt::RightButton:
        out = mbRight;
        return true;
    case Qt::MiddleButton:
        out = mbMiddle;
        return true;
    default:
        return false;
    }
}

} // namespace

// Being a child of the target, the translator is deleted along with it.
EventTranslator::EventTranslator(QWidget& target, ControlEvents& events, QObject* sender)
    : QObject(&target)
    , m_target(target)
    , m_events(events)
    , m_sender(sender) {
    target.installEventFilter(this);
}

TShiftState EventTranslator::shiftState(Qt::KeyboardModifiers mods, Qt::MouseButtons buttons) {
    TShiftState s;
    if (mods & Qt::ShiftModifier)
        s |= ssShift;
    if (mods & Qt::AltModifier)
        s |= ssAlt;
    if (mods & Qt::ControlModifier)
        s |= ssCtrl;
    if (buttons & Qt::LeftButton)
        s |= ssLeft;
    if (buttons & Qt::RightButton)
        s |= ssRight;
    if (buttons & Qt::MiddleButton)
        s |= ssMiddle;
    return s;
}

bool EventTranslator::eventFilter(QObject* watched, QEvent* event) {
    // False lets the event go on to the object it was meant for.
    if (watched != &m_target)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        return mousePress(static_cast<QMouseEvent*>(event), false);
    case QEvent::MouseButtonDblClick:
        return mousePress(static_cast<QMouseEvent*>(event), true);
    case QEvent::MouseButtonRelease:
        return mouseRelease(static_cast<QMouseEvent*>(event));
    case QEvent::MouseMove:
        return mouseMove(static_cast<QMouseEvent*>(event));
    case QEvent::KeyPress:
        return key(static_cast<QKeyEvent*>(event), true);
    case QEvent::KeyRelease:
        return key(static_cast<QKeyEvent*>(event), false);
    default:
        return false;
    }
}

bool EventTranslator::mousePress(QMouseEvent* e, bool isDouble) {
    TMouseButton button;
    if (!toButton(e->button(), button))
        return false;
    TShiftState shift = shiftState(e->modifiers(), e->buttons());
    if (isDouble) {
        shift |= ssDouble;
        // Comes before onMouseDown of the same press. A full left double click inside the target
        // gives onMouseDown, onClick, onMouseUp, onDblClick, onMouseDown, onMouseUp.
        m_events.onDblClick(m_sender);
    }
    // Only a single left press can turn into a click; the second press of a double click does not.
    m_clickPending = button == mbLeft && !isDouble;
    const QPoint p = e->position().toPoint();
    m_events.onMouseDown(m_sender, button, shift, p.x(), p.y());
    // Accepted and filtered out: neither the target's own handler nor its parent sees the press.
    e->accept();
    return true;
}

bool EventTranslator::mouseRelease(QMouseEvent* e) {
    TMouseButton button;
    if (!toButton(e->button(), button))
        return false;
    const QPoint p = e->position().toPoint();
    // A click needs its release inside the target; dragging out and letting go gives only
    // onMouseUp. Releasing another button leaves the pending click alone.
    const bool click = button == mbLeft && m_clickPending && m_target.rect().contains(p);
    if (button == mbLeft)
        m_clickPending = false;
    // The pending flag is already cleared, so a handler that runs its own event loop cannot have
    // this press counted twice.
    if (click)
        m_events.onClick(m_sender);
    // On a release, buttons() no longer holds the released button: a plain left release carries no
    // ssLeft, though its press did.
    m_events.onMouseUp(m_sender, button, shiftState(e->modifiers(), e->buttons()), p.x(), p.y());
    e->accept();
    return true;
}

bool EventTranslator::mouseMove(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    // Without mouse tracking on the target, Qt sends moves only while a button is held.
    m_events.onMouseMove(m_sender, shiftState(e->modifiers(), e->buttons()), p.x(), p.y());
    e->accept();
    return true;
}

bool EventTranslator::key(QKeyEvent* e, bool down) {
    // A handler that sets Key to 0 swallows the key, as the event property allows.
    std::uint16_t code = toVirtualKey(e->key());
    // Key events carry no mouse buttons, so the state holds modifiers alone.
    const TShiftState shift = shiftState(e->modifiers(), Qt::NoButton);
    if (down) {
        m_events.onKeyDown(m_sender, code, shift);
        if (code == 0)
            return true;
        const QString text = e->text();
        // onKeyPress takes a single byte, so only a first character below 0x100 is passed: "é"
        // (0xE9) arrives, "€" (0x20AC) does not, and neither do keys without text.
        if (!text.isEmpty() && text.at(0).unicode() < 0x100) {
            char ch = static_cast<char>(text.at(0).unicode());
            m_events.onKeyPress(m_sender, ch);
            // Only zero has an effect here; another value put into ch by the handler does not
            // change the text the widget receives.
            if (ch == 0)
                return true;
        }
    } else {
        m_events.onKeyUp(m_sender, code, shift);
        if (code == 0)
            return true;
    }
    // Unlike the mouse events, a key that was not swallowed goes on to the target, which keeps its
    // normal key handling.
    return false;
}
