// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "edgebar/EdgeBar.h"

#include "edgebar/QuietChildren.h"
#include "edgebar/RubberBand.h"
#include "edgebar/ServerPaintedSlide.h"
#include "framework/Application.h"
#include "framework/Form.h"
#include "framework/Panel.h"
#include "framework/ScreenSource.h"
#include "framework/Timer.h"

#include <QAction>
#include <QEvent>
#include <QWidget>

namespace {
constexpr int kClosedThickness = 3;   // the strip left when the bar is closed
constexpr int kMinOpenThickness = 20; // title line plus frame: the bar stays touchable
} // namespace

EdgeBar::EdgeBar(Parts parts, QObject* parent)
    : QObject(parent)
    , m_parts(parts) {
    // The window hands its moved notification to the controller from the start.
    m_parts.window.onMoved = [this] { handleMoved(); };
    m_parts.window.window().installEventFilter(this);
    // Connected after the form's own re-dock, so the bounds are already the new ones.
    connect(&m_parts.window.screen(), &ScreenSource::workAreaChanged, this, &EdgeBar::touchIfPointerOnBar);
}

bool EdgeBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &m_parts.window.window() && event->type() == QEvent::Enter)
        touch();
    return QObject::eventFilter(watched, event);
}

void EdgeBar::touch() {
    m_active = true;
    if (!m_dragging)
        autoOpen();
}

void EdgeBar::touchIfPointerOnBar() {
    const Form& w = m_parts.window;
    if (w.isShown() && w.boundsRect().toQRect().contains(w.screen().cursorPos()))
        touch();
}

EdgeBar::~EdgeBar() = default;

void EdgeBar::attach() {
    Form& w = m_parts.window;
    ControlEvents& we = w.events;
    ControlEvents& pe = m_parts.outerPanel.events;

    if (w.align() == alNone || w.align() > alRight)
        w.setAlign(alBottom);

    // Save what was assigned (the window's first, else the panel's) and put our handlers in front.
    auto hookBoth = [](auto& saved, auto& windowSlot, auto& panelSlot, auto handler) {
        saved = windowSlot.assigned() ? windowSlot : panelSlot;
        windowSlot = handler;
        panelSlot = handler;
    };
    auto hookWindow = [](auto& saved, auto& windowSlot, auto handler) {
        saved = windowSlot;
        windowSlot = handler;
    };
    hookBoth(m_savedOnClick, we.onClick, pe.onClick, TNotifyEvent([this](QObject* s) { handleClick(s); }));
    hookBoth(m_savedOnDblClick, we.onDblClick, pe.onDblClick,
             TNotifyEvent([this](QObject* s) { handleDblClick(s); }));
    hookWindow(m_savedOnKeyDown, we.onKeyDown,
               TKeyEvent([this](QObject* s, std::uint16_t& k, TShiftState sh) { handleKeyDown(s, k, sh); }));
    hookWindow(m_savedOnKeyPress, we.onKeyPress,
               TKeyPressEvent([this](QObject* s, char& k) { handleKeyPress(s, k); }));
    hookWindow(m_savedOnKeyUp, we.onKeyUp,
               TKeyEvent([this](QObject* s, std::uint16_t& k, TShiftState sh) { handleKeyUp(s, k, sh); }));
    hookBoth(m_savedOnMouseDown, we.onMouseDown, pe.onMouseDown,
             TMouseEvent([this](QObject* s, TMouseButton b, TShiftState sh, int x, int y) {
                 handleMouseDown(s, b, sh, x, y);
             }));
    hookBoth(
        m_savedOnMouseMove, we.onMouseMove, pe.onMouseMove,
        TMouseMoveEvent([this](QObject* s, TShiftState sh, int x, int y) { handleMouseMove(s, sh, x, y); }));
    hookBoth(m_savedOnMouseUp, we.onMouseUp, pe.onMouseUp,
             TMouseEvent([this](QObject* s, TMouseButton b, TShiftState sh, int x, int y) {
                 handleMouseUp(s, b, sh, x, y);
             }));
    hookBoth(m_savedOnResize, we.onResize, pe.onResize,
             TNotifyEvent([this](QObject* s) { handleResize(s); }));
    m_savedOnTimer = m_parts.tickTimer.onTimer();
    m_parts.tickTimer.setOnTimer(TNotifyEvent([this](QObject* s) { handleTick(s); }));

    m_normalCursor = m_parts.outerPanel.cursorId();

    m_isOpen = true;
    m_openThickness = thickness();
    m_closedThickness = kClosedThickness;
    m_autoClose = m_active = true;
    m_dragging = false;
    m_pressX = m_pressY = m_mouseX = m_mouseY = 0;
    m_dragStart = Rect{};
    m_dragRect = Rect{};
    m_band.reset();
    m_bandShown = false;
    m_dragMode = edmNone;
    m_newEdge = alNone;
}

int EdgeBar::thickness() const {
    const Form& w = m_parts.window;
    return isVerticalEdge(w.align()) ? w.width() : w.height();
}

void EdgeBar::setThickness(int size) {
    Form& w = m_parts.window;
    if (isVerticalEdge(w.align()))
        w.setWidth(size);
    else
        w.setHeight(size);
}

void EdgeBar::setOpen(bool value) {
    m_isOpen = value;
    if (!value)
        m_parts.outerPanel.setVisible(false);
    slideTo(value ? m_openThickness : m_closedThickness);
    if (m_sliding)
        return; // asked from inside a running slide, which now heads for the new target and finishes up
    if (m_isOpen) {
        m_parts.outerPanel.setVisible(true);
        m_parts.outerPanel.realign();
    }
    updateCursor();
    suspendIdleTicks();
}

void EdgeBar::suspendIdleTicks() {
    // A tick does nothing while the bar is closed or kept open; it need not run then.
    m_parts.tickTimer.setSuspended(!m_isOpen || !m_autoClose);
}

void EdgeBar::slideTo(int size) {
    m_slideTarget = std::max(0, size);
    if (m_sliding)
        return;
    m_sliding = true;
    // Each step comes from our own counter, never from the window's reported size, which lags on X11.
    if (int current = thickness(); current != m_slideTarget) {
        // A step is the new thickness and the pending events, nothing else: the children stay out,
        // and the X server fills what a step uncovers.
        const QuietChildren quiet(m_parts.window.window());
        const ServerPaintedSlide filled(m_parts.window.window());
        while (current != m_slideTarget) {
            current += current < m_slideTarget ? 1 : -1;
            setThickness(current);
            Application::processMessages();
        }
    }
    m_sliding = false;
    m_parts.outerPanel.realign();
}

void EdgeBar::autoOpen() {
    if (m_autoClose && !m_isOpen)
        setOpen(true);
}

void EdgeBar::handleClick(QObject* sender) {
    if (m_dragging)
        endDrag();
    m_active = true;
    autoOpen();
    m_savedOnClick(sender);
}

// A double click, a key or a press of another button during a drag cancels it: the band goes, nothing
// changes. (Leaving the drag half-ended would leave the band on screen.)
void EdgeBar::interruptingInput() {
    cancelDrag();
    m_active = true;
    autoOpen();
}

void EdgeBar::handleDblClick(QObject* sender) {
    interruptingInput();
    m_savedOnDblClick(sender);
}

void EdgeBar::handleKeyDown(QObject* sender, std::uint16_t& key, TShiftState shift) {
    interruptingInput();
    m_savedOnKeyDown(sender, key, shift);
}

void EdgeBar::handleKeyPress(QObject* sender, char& key) {
    interruptingInput();
    m_savedOnKeyPress(sender, key);
}

void EdgeBar::handleKeyUp(QObject* sender, std::uint16_t& key, TShiftState shift) {
    interruptingInput();
    m_savedOnKeyUp(sender, key, shift);
}

void EdgeBar::handleMouseDown(QObject* sender, TMouseButton button, TShiftState shift, int x, int y) {
    m_active = true;
    if (m_autoClose && !m_isOpen) {
        setOpen(true);
    } else if (!m_isOpen) {
        // closed in Keep Open mode cannot happen through the menu, but a press does nothing then
    } else if (shift == TShiftState(ssLeft)) {
        m_pressX = x;
        m_pressY = y;
        beginDrag();
    } else {
        cancelDrag();
        m_savedOnMouseDown(sender, button, shift, x, y);
    }
}

void EdgeBar::handleMouseMove(QObject* sender, TShiftState shift, int x, int y) {
    m_active = true;
    m_mouseX = x;
    m_mouseY = y;
    if (m_autoClose && !m_isOpen) {
        setOpen(true);
    } else if (!m_isOpen) {
        // nothing more
    } else if (m_dragging) {
        trackDrag();
    } else {
        updateCursor();
        m_savedOnMouseMove(sender, shift, x, y);
    }
}

void EdgeBar::handleMouseUp(QObject* sender, TMouseButton button, TShiftState shift, int x, int y) {
    m_active = true;
    if (m_dragging) {
        endDrag();
    } else if (m_autoClose && !m_isOpen) {
        setOpen(true);
    } else if (!m_isOpen) {
        // nothing more
    } else {
        m_savedOnMouseUp(sender, button, shift, x, y);
    }
}

void EdgeBar::handleResize(QObject* sender) {
    m_active = true;
    m_parts.outerPanel.realign();
    m_savedOnResize(sender);
}

void EdgeBar::handleMoved() {
    m_active = true;
    m_parts.outerPanel.realign();
    m_savedOnResize(&m_parts.window);
}

void EdgeBar::handleTick(QObject* sender) {
    if (!m_isOpen || !m_autoClose || m_dragging)
        return;
    // The pointer resting on the bar: Qt knows it from the crossing events, and asking the X server
    // where the pointer is would cost a round trip (three wake-ups) on every tick.
    if (!m_active && m_parts.window.window().underMouse())
        m_active = true;
    if (!m_active) {
        const QPoint p = m_parts.window.screen().cursorPos();
        const Form& w = m_parts.window;
        // Both ends included: the column right of the window and the row below it count as inside.
        const bool inside = p.x() >= w.left() && p.x() <= w.left() + w.width() && p.y() >= w.top() &&
                            p.y() <= w.top() + w.height();
        if (inside || m_busy)
            m_active = true;
    }
    if (!m_active)
        setOpen(false);
    m_active = false;
    m_savedOnTimer(sender);
}

void EdgeBar::keepOpenChosen(QObject*) {
    setOpen(true);
    m_autoClose = false;
    suspendIdleTicks();
    m_parts.autoCloseItem.setChecked(false);
    m_parts.keepOpenItem.setChecked(true);
}

void EdgeBar::autoCloseChosen(QObject*) {
    m_autoClose = true;
    suspendIdleTicks();
    m_parts.keepOpenItem.setChecked(false);
    m_parts.autoCloseItem.setChecked(true);
}

void EdgeBar::updateCursor() {
    TCursor cursor = m_normalCursor;
    if (!m_isOpen) {
        cursor = crDefault;
    } else {
        const Form& w = m_parts.window;
        const EdgeRole role = edgeRole(w.align(), edgeAt(m_mouseX, m_mouseY, w.width(), w.height()));
        if (role.drag != edmNone)
            cursor = role.cursor;
    }
    m_parts.window.setCursor(cursor);
    m_parts.outerPanel.setCursorId(cursor);
}

void EdgeBar::beginDrag() {
    const Form& w = m_parts.window;
    m_dragging = true;
    m_newEdge = alNone;
    m_dragMode = edgeRole(w.align(), edgeAt(m_pressX, m_pressY, w.width(), w.height())).drag;
    if (m_dragMode == edmNone) {
        m_dragging = false;
        return;
    }
    m_band = std::make_unique<RubberBand>();
    m_bandShown = false;
    m_dragStart = Rect{w.left(), w.top(), w.left() + w.width(), w.top() + w.height()};
    m_dragRect = m_dragStart;
}

void EdgeBar::trackDrag() {
    if (!m_dragging)
        return;
    if (m_bandShown) {
        m_band->erase();
        m_bandShown = false;
    }
    const Form& w = m_parts.window;
    const Rect& start = m_dragStart;
    if (m_dragMode == edmMove) {
        const QList<Monitor> monitors = w.screen().monitors();
        QList<QRect> rects;
        for (const Monitor& m : monitors)
            rects << m.geometry;
        const DockTarget target = redockTarget(QPoint(m_mouseX + w.left(), m_mouseY + w.top()), rects);
        m_newEdge = target.edge;
        // The choice of a monitor is made only where there is one to make.
        m_newMonitor =
            monitors.size() > 1 && target.monitor >= 0 ? monitors.at(target.monitor).name : w.monitor();
        m_dragRect = redockBand(m_newEdge, m_openThickness,
                                target.monitor >= 0 ? rects.at(target.monitor) : QRect(), start);
    } else {
        const QRect wa = w.workArea();
        const int maxThickness = isVerticalEdge(w.align()) ? wa.width() : wa.height();
        m_dragRect = resizeBand(m_dragMode, start, m_mouseX - m_pressX, m_mouseY - m_pressY,
                                kMinOpenThickness, maxThickness);
    }
    if (!m_bandShown) {
        m_band->draw(m_dragRect);
        m_bandShown = true;
    }
}

void EdgeBar::endDrag() {
    if (!m_dragging)
        return;
    releaseBand();
    const int width = m_dragRect.width();
    const int height = m_dragRect.height();
    Form& w = m_parts.window;
    switch (m_dragMode) {
    case edmLeft:
    case edmRight:
        m_openThickness = width;
        break;
    case edmTop:
    case edmBottom:
        m_openThickness = height;
        break;
    case edmMove:
        if (m_newEdge != alNone) {
            w.setMonitor(m_newMonitor);
            w.setAlign(m_newEdge);
        }
        break;
    default:
        break;
    }
    w.setBounds(m_dragRect.Left, m_dragRect.Top, width, height);
    m_parts.outerPanel.realign();
    m_dragging = false;
}

void EdgeBar::cancelDrag() {
    if (!m_dragging)
        return;
    releaseBand();
    m_dragging = false;
    m_dragMode = edmNone;
    m_newEdge = alNone;
    m_newMonitor.clear();
}

void EdgeBar::releaseBand() {
    if (m_bandShown && m_band)
        m_band->erase();
    m_bandShown = false;
    m_band.reset();
}
