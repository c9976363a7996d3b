// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// Makes a window an edge bar: docked to a screen edge, closed to a thin strip when the mouse has been
// away for a tick of its timer, slid open one pixel at a time when touched, resized by its inner edge and
// re-docked by dragging one of its ends. It puts its handlers in front of the window's and the outer
// panel's events and passes each event on to the handler that was there before.

#include "edgebar/EdgeGeometry.h"
#include "framework/HandlerSlot.h"
#include "framework/Types.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class Form;
class Panel;
class Timer;
class QAction;
class RubberBand;

class EdgeBar final : public QObject {
    Q_OBJECT
public:
    struct Parts {
        Form& window;
        Panel& outerPanel;
        Timer& tickTimer;
        QAction& keepOpenItem;
        QAction& autoCloseItem;
    };
    explicit EdgeBar(Parts parts, QObject* parent = nullptr);
    ~EdgeBar() override;

    void attach();
    int thickness() const;
    void setOpen(bool value);
    void slideTo(int size);

    void keepOpenChosen(QObject* sender);
    void autoCloseChosen(QObject* sender);

    // Anything else keeps the bar in use (an open menu, a copy running): the tick does not close it.
    void setBusy(bool busy) { m_busy = busy; }
    bool busy() const { return m_busy; }

    // State, read by tests and by the window.
    bool isOpen() const { return m_isOpen; }
    bool autoClose() const { return m_autoClose; }
    bool active() const { return m_active; }
    bool dragging() const { return m_dragging; }
    int openSize() const { return m_openThickness; }
    TEdgeDragMode dragMode() const { return m_dragMode; }
    TAlign newEdge() const { return m_newEdge; }
    QString newMonitor() const { return m_newMonitor; }
    Rect dragRect() const { return m_dragRect; }
    bool rectShown() const { return m_bandShown; }
    const RubberBand* screenBand() const { return m_band.get(); }

    // The handlers, public so that tests can drive them as the window layer does.
    void handleClick(QObject* sender);
    void handleDblClick(QObject* sender);
    void handleKeyDown(QObject* sender, std::uint16_t& key, TShiftState shift);
    void handleKeyPress(QObject* sender, char& key);
    void handleKeyUp(QObject* sender, std::uint16_t& key, TShiftState shift);
    void handleMouseDown(QObject* sender, TMouseButton button, TShiftState shift, int x, int y);
    void handleMouseMove(QObject* sender, TShiftState shift, int x, int y);
    void handleMouseUp(QObject* sender, TMouseButton button, TShiftState shift, int x, int y);
    void handleResize(QObject* sender);
    void handleMoved();
    void handleTick(QObject* sender);

protected:
    // The pointer entering the window is a touch: the toolkit drops a move to the position it saw last,
    // so a pointer that comes back to the pixel where it left, or that arrived while the loop was busy,
    // gives an enter but no move.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A double click or a key: cancels a drag, counts as activity, opens a closed bar (each handler then
    // calls the one it saved).
    void interruptingInput();
    void touch();
    // After the work area changed the bar docks again, possibly under a pointer that no longer moves.
    void touchIfPointerOnBar();
    void autoOpen();
    void setThickness(int size);
    void updateCursor();
    void beginDrag();
    void trackDrag();
    void endDrag();
    void cancelDrag();
    void releaseBand();
    void suspendIdleTicks();

    Parts m_parts;

    TNotifyEvent m_savedOnClick;
    TNotifyEvent m_savedOnDblClick;
    TKeyEvent m_savedOnKeyDown;
    TKeyPressEvent m_savedOnKeyPress;
    TKeyEvent m_savedOnKeyUp;
    TMouseEvent m_savedOnMouseDown;
    TMouseMoveEvent m_savedOnMouseMove;
    TMouseEvent m_savedOnMouseUp;
    TNotifyEvent m_savedOnResize;
    TNotifyEvent m_savedOnTimer;
    TCursor m_normalCursor = crDefault;
    bool m_isOpen = true;
    int m_openThickness = 0;
    int m_closedThickness = 0;
    bool m_autoClose = true;
    bool m_active = true;
    bool m_busy = false;
    bool m_dragging = false;
    int m_pressX = 0;
    int m_pressY = 0;
    int m_mouseX = 0;
    int m_mouseY = 0;
    Rect m_dragStart; // the window's bounds when the drag began
    Rect m_dragRect;
    TEdgeDragMode m_dragMode = edmNone;
    TAlign m_newEdge = alNone;
    QString m_newMonitor;               // the monitor a re-dock goes to
    std::unique_ptr<RubberBand> m_band; // the overlay, held from the start of a drag to its end
    bool m_bandShown = false;

    // A slide in progress: a new request retargets it instead of nesting a second slide.
    bool m_sliding = false;
    int m_slideTarget = 0;
};
