#include "edgebar/EdgeBar.h"

#include "edgebar/QuietChildren.h"
#include "edgebar/RubberBand.h"
#include "edgebar/ServerPaintedSlide.h"
#include "framework/Application.h"
#include "framework/Constants.h"
#include "framework/Form.h"
#include "framework/Panel.h"
#include "framework/ScreenSource.h"
#include "framework/Timer.h"

#include <QAction>
#include <QEvent>
#include <QWidget>

EdgeBar::EdgeBar(Parts parts, QObject* parent)
    : QObject(parent)
    , m_parts(parts) {
    // The window hands its moved notification to the controller from the start.
    m_parts.window.onMoved = [this] { efMoved(); };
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
    FActive = true;
    if (!FDragging)
        autoOpen();
}

void EdgeBar::touchIfPointerOnBar() {
    const Form& w = m_parts.window;
    if (w.isShown() && w.boundsRect().toQRect().contains(w.screen().cursorPos()))
        touch();
}

EdgeBar::~EdgeBar() = default;

void EdgeBar::efInit() {
    Form& w = m_parts.window;
    ControlEvents& we = w.events;
    ControlEvents& pe = m_parts.efPanel.events;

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
    hookBoth(FSavedOnClick, we.OnClick, pe.OnClick, TNotifyEvent([this](QObject* s) { efClick(s); }));
    hookBoth(FSavedOnDblClick, we.OnDblClick, pe.OnDblClick,
             TNotifyEvent([this](QObject* s) { efDblClick(s); }));
    hookWindow(FSavedOnKeyDown, we.OnKeyDown,
               TKeyEvent([this](QObject* s, std::uint16_t& k, TShiftState sh) { efKeyDown(s, k, sh); }));
    hookWindow(FSavedOnKeyPress, we.OnKeyPress,
               TKeyPressEvent([this](QObject* s, char& k) { efKeyPress(s, k); }));
    hookWindow(FSavedOnKeyUp, we.OnKeyUp,
               TKeyEvent([this](QObject* s, std::uint16_t& k, TShiftState sh) { efKeyUp(s, k, sh); }));
    hookBoth(FSavedOnMouseDown, we.OnMouseDown, pe.OnMouseDown,
             TMouseEvent([this](QObject* s, TMouseButton b, TShiftState sh, int x, int y) {
                 efMouseDown(s, b, sh, x, y);
             }));
    hookBoth(FSavedOnMouseMove, we.OnMouseMove, pe.OnMouseMove,
             TMouseMoveEvent([this](QObject* s, TShiftState sh, int x, int y) { efMouseMove(s, sh, x, y); }));
    hookBoth(FSavedOnMouseUp, we.OnMouseUp, pe.OnMouseUp,
             TMouseEvent([this](QObject* s, TMouseButton b, TShiftState sh, int x, int y) {
                 efMouseUp(s, b, sh, x, y);
             }));
    hookBoth(FSavedOnResize, we.OnResize, pe.OnResize, TNotifyEvent([this](QObject* s) { efResize(s); }));
    FSavedOnTimer = m_parts.efTimer.onTimer();
    m_parts.efTimer.setOnTimer(TNotifyEvent([this](QObject* s) { efTimerTick(s); }));

    FNormalCursor = m_parts.efPanel.cursorId();

    FIsOpen = true;
    FOpenSize = efGetSize();
    FClosedSize = kClosedThickness;
    FAutoClose = FActive = true;
    FDragging = false;
    FDownX = FDownY = FMouseX = FMouseY = 0;
    FStartLeft = FStartTop = FStartRight = FStartBottom = 0;
    FDragRect = Rect{};
    FScreenDC.reset();
    FRectShown = false;
    FDragMode = edmNone;
    FNewEdge = alNone;
}

int EdgeBar::efGetSize() const {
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

void EdgeBar::efSetOpen(bool value) {
    FIsOpen = value;
    if (!value)
        m_parts.efPanel.setVisible(false);
    efSlideTo(value ? FOpenSize : FClosedSize);
    if (m_sliding)
        return; // asked from inside a running slide, which now heads for the new target and finishes up
    if (FIsOpen) {
        m_parts.efPanel.setVisible(true);
        m_parts.efPanel.realign();
    }
    efUpdateCursor();
    suspendIdleTicks();
}

void EdgeBar::suspendIdleTicks() {
    // A tick does nothing while the bar is closed or kept open; it need not run then.
    m_parts.efTimer.setSuspended(!FIsOpen || !FAutoClose);
}

void EdgeBar::efSlideTo(int size) {
    m_slideTarget = std::max(0, size);
    if (m_sliding)
        return;
    m_sliding = true;
    // Each step comes from our own counter, never from the window's reported size, which lags on X11.
    if (int current = efGetSize(); current != m_slideTarget) {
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
    m_parts.efPanel.realign();
}

void EdgeBar::autoOpen() {
    if (FAutoClose && !FIsOpen)
        efSetOpen(true);
}

void EdgeBar::efClick(QObject* sender) {
    if (FDragging)
        efEndDrag();
    FActive = true;
    autoOpen();
    FSavedOnClick(sender);
}

// A double click, a key or a press of another button during a drag cancels it: the band goes, nothing
// changes. (Leaving the drag half-ended would leave the band on screen.)
void EdgeBar::efDblClick(QObject* sender) {
    efCancelDrag();
    FActive = true;
    autoOpen();
    FSavedOnDblClick(sender);
}

void EdgeBar::efKeyDown(QObject* sender, std::uint16_t& key, TShiftState shift) {
    efCancelDrag();
    FActive = true;
    autoOpen();
    FSavedOnKeyDown(sender, key, shift);
}

void EdgeBar::efKeyPress(QObject* sender, char& key) {
    efCancelDrag();
    FActive = true;
    autoOpen();
    FSavedOnKeyPress(sender, key);
}

void EdgeBar::efKeyUp(QObject* sender, std::uint16_t& key, TShiftState shift) {
    efCancelDrag();
    FActive = true;
    autoOpen();
    FSavedOnKeyUp(sender, key, shift);
}

void EdgeBar::efMouseDown(QObject* sender, TMouseButton button, TShiftState shift, int x, int y) {
    FActive = true;
    if (FAutoClose && !FIsOpen) {
        efSetOpen(true);
    } else if (!FIsOpen) {
        // closed in Keep Open mode cannot happen through the menu, but a press does nothing then
    } else if (shift == TShiftState(ssLeft)) {
        FDownX = x;
        FDownY = y;
        efBeginDrag();
    } else {
        efCancelDrag();
        FSavedOnMouseDown(sender, button, shift, x, y);
    }
}

void EdgeBar::efMouseMove(QObject* sender, TShiftState shift, int x, int y) {
    FActive = true;
    FMouseX = x;
    FMouseY = y;
    if (FAutoClose && !FIsOpen) {
        efSetOpen(true);
    } else if (!FIsOpen) {
        // nothing more
    } else if (FDragging) {
        efTrackDrag();
    } else {
        efUpdateCursor();
        FSavedOnMouseMove(sender, shift, x, y);
    }
}

void EdgeBar::efMouseUp(QObject* sender, TMouseButton button, TShiftState shift, int x, int y) {
    FActive = true;
    if (FDragging) {
        efEndDrag();
    } else if (FAutoClose && !FIsOpen) {
        efSetOpen(true);
    } else if (!FIsOpen) {
        // nothing more
    } else {
        FSavedOnMouseUp(sender, button, shift, x, y);
    }
}

void EdgeBar::efResize(QObject* sender) {
    FActive = true;
    m_parts.efPanel.realign();
    FSavedOnResize(sender);
}

void EdgeBar::efMoved() {
    FActive = true;
    m_parts.efPanel.realign();
    FSavedOnResize(&m_parts.window);
}

void EdgeBar::efTimerTick(QObject* sender) {
    if (!FIsOpen || !FAutoClose || FDragging)
        return;
    // The pointer resting on the bar: Qt knows it from the crossing events, and asking the X server
    // where the pointer is would cost a round trip (three wake-ups) on every tick.
    if (!FActive && m_parts.window.window().underMouse())
        FActive = true;
    if (!FActive) {
        const QPoint p = m_parts.window.screen().cursorPos();
        const Form& w = m_parts.window;
        // Both ends included: the column right of the window and the row below it count as inside.
        const bool inside = p.x() >= w.left() && p.x() <= w.left() + w.width() && p.y() >= w.top() &&
                            p.y() <= w.top() + w.height();
        if (inside || (busy && busy()))
            FActive = true;
    }
    if (!FActive)
        efSetOpen(false);
    FActive = false;
    FSavedOnTimer(sender);
}

void EdgeBar::pupKeepOpenClick(QObject*) {
    efSetOpen(true);
    FAutoClose = false;
    suspendIdleTicks();
    m_parts.pupAutoClose.setChecked(false);
    m_parts.pupKeepOpen.setChecked(true);
}

void EdgeBar::pupAutoCloseClick(QObject*) {
    FAutoClose = true;
    suspendIdleTicks();
    m_parts.pupKeepOpen.setChecked(false);
    m_parts.pupAutoClose.setChecked(true);
}

void EdgeBar::efUpdateCursor() {
    TCursor cursor = FNormalCursor;
    if (!FIsOpen) {
        cursor = crDefault;
    } else {
        const Form& w = m_parts.window;
        const EdgeRole role = edgeRole(w.align(), efHitEdge(FMouseX, FMouseY, w.width(), w.height()));
        if (role.drag != edmNone)
            cursor = role.cursor;
    }
    m_parts.window.setCursor(cursor);
    m_parts.efPanel.setCursorId(cursor);
}

void EdgeBar::efBeginDrag() {
    const Form& w = m_parts.window;
    FDragging = true;
    FNewEdge = alNone;
    FDragMode = edgeRole(w.align(), efHitEdge(FDownX, FDownY, w.width(), w.height())).drag;
    if (FDragMode == edmNone) {
        FDragging = false;
        return;
    }
    FScreenDC = std::make_unique<RubberBand>();
    FRectShown = false;
    FStartLeft = w.left();
    FStartTop = w.top();
    FStartRight = w.left() + w.width();
    FStartBottom = w.top() + w.height();
    FDragRect = Rect{FStartLeft, FStartTop, FStartRight, FStartBottom};
}

void EdgeBar::efTrackDrag() {
    if (!FDragging)
        return;
    if (FRectShown) {
        FScreenDC->erase();
        FRectShown = false;
    }
    const Form& w = m_parts.window;
    const Rect start{FStartLeft, FStartTop, FStartRight, FStartBottom};
    if (FDragMode == edmMove) {
        const QList<Monitor> monitors = w.screen().monitors();
        QList<QRect> rects;
        for (const Monitor& m : monitors)
            rects << m.geometry;
        const DockTarget target = redockTarget(QPoint(FMouseX + w.left(), FMouseY + w.top()), rects);
        FNewEdge = target.edge;
        // The choice of a monitor is made only where there is one to make.
        FNewMonitor =
            monitors.size() > 1 && target.monitor >= 0 ? monitors.at(target.monitor).name : w.monitor();
        FDragRect =
            redockBand(FNewEdge, FOpenSize, target.monitor >= 0 ? rects.at(target.monitor) : QRect(), start);
    } else {
        const QRect wa = w.workArea();
        const int maxThickness = isVerticalEdge(w.align()) ? wa.width() : wa.height();
        FDragRect =
            resizeBand(FDragMode, start, FMouseX - FDownX, FMouseY - FDownY, kMinOpenThickness, maxThickness);
    }
    if (!FRectShown) {
        FScreenDC->draw(FDragRect);
        FRectShown = true;
    }
}

void EdgeBar::efEndDrag() {
    if (!FDragging)
        return;
    releaseBand();
    const int width = FDragRect.width();
    const int height = FDragRect.height();
    Form& w = m_parts.window;
    switch (FDragMode) {
    case edmLeft:
    case edmRight:
        FOpenSize = width;
        break;
    case edmTop:
    case edmBottom:
        FOpenSize = height;
        break;
    case edmMove:
        if (FNewEdge != alNone) {
            w.setMonitor(FNewMonitor);
            w.setAlign(FNewEdge);
        }
        break;
    default:
        break;
    }
    w.setBounds(FDragRect.Left, FDragRect.Top, width, height);
    m_parts.efPanel.realign();
    FDragging = false;
}

void EdgeBar::efCancelDrag() {
    if (!FDragging)
        return;
    releaseBand();
    FDragging = false;
    FDragMode = edmNone;
    FNewEdge = alNone;
    FNewMonitor.clear();
}

void EdgeBar::releaseBand() {
    if (FRectShown && FScreenDC)
        FScreenDC->erase();
    FRectShown = false;
    FScreenDC.reset();
}
