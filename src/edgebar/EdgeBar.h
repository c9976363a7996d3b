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
        Panel& efPanel;
        Timer& efTimer;
        QAction& pupKeepOpen;
        QAction& pupAutoClose;
    };
    explicit EdgeBar(Parts parts, QObject* parent = nullptr);
    ~EdgeBar() override;

    void efInit();
    int efGetSize() const;
    void efSetOpen(bool value);
    void efSlideTo(int size);

    void pupKeepOpenClick(QObject* sender);
    void pupAutoCloseClick(QObject* sender);

    // Anything else that keeps the bar in use (an open menu, a copy running): asked by the tick.
    std::function<bool()> busy;

    // State, read by tests and by the window.
    bool isOpen() const { return FIsOpen; }
    bool autoClose() const { return FAutoClose; }
    bool active() const { return FActive; }
    bool dragging() const { return FDragging; }
    int openSize() const { return FOpenSize; }
    TEdgeDragMode dragMode() const { return FDragMode; }
    TAlign newEdge() const { return FNewEdge; }
    QString newMonitor() const { return FNewMonitor; }
    Rect dragRect() const { return FDragRect; }
    bool rectShown() const { return FRectShown; }
    const RubberBand* screenBand() const { return FScreenDC.get(); }

    // The handlers, public so that tests can drive them as the window layer does.
    void efClick(QObject* sender);
    void efDblClick(QObject* sender);
    void efKeyDown(QObject* sender, std::uint16_t& key, TShiftState shift);
    void efKeyPress(QObject* sender, char& key);
    void efKeyUp(QObject* sender, std::uint16_t& key, TShiftState shift);
    void efMouseDown(QObject* sender, TMouseButton button, TShiftState shift, int x, int y);
    void efMouseMove(QObject* sender, TShiftState shift, int x, int y);
    void efMouseUp(QObject* sender, TMouseButton button, TShiftState shift, int x, int y);
    void efResize(QObject* sender);
    void efMoved();
    void efTimerTick(QObject* sender);

protected:
    // The pointer entering the window is a touch: the toolkit drops a move to the position it saw last,
    // so a pointer that comes back to the pixel where it left, or that arrived while the loop was busy,
    // gives an enter but no move.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void touch();
    // After the work area changed the bar docks again, possibly under a pointer that no longer moves.
    void touchIfPointerOnBar();
    void autoOpen();
    void setThickness(int size);
    void efUpdateCursor();
    void efBeginDrag();
    void efTrackDrag();
    void efEndDrag();
    void efCancelDrag();
    void releaseBand();
    void suspendIdleTicks();

    Parts m_parts;

    TNotifyEvent FSavedOnClick;
    TNotifyEvent FSavedOnDblClick;
    TKeyEvent FSavedOnKeyDown;
    TKeyPressEvent FSavedOnKeyPress;
    TKeyEvent FSavedOnKeyUp;
    TMouseEvent FSavedOnMouseDown;
    TMouseMoveEvent FSavedOnMouseMove;
    TMouseEvent FSavedOnMouseUp;
    TNotifyEvent FSavedOnResize;
    TNotifyEvent FSavedOnTimer;
    TCursor FNormalCursor = crDefault;
    bool FIsOpen = true;
    int FOpenSize = 0;
    int FClosedSize = 0;
    bool FAutoClose = true;
    bool FActive = true;
    bool FDragging = false;
    int FDownX = 0;
    int FDownY = 0;
    int FMouseX = 0;
    int FMouseY = 0;
    int FStartLeft = 0;
    int FStartTop = 0;
    int FStartRight = 0;
    int FStartBottom = 0;
    Rect FDragRect;
    TEdgeDragMode FDragMode = edmNone;
    TAlign FNewEdge = alNone;
    QString FNewMonitor;                   // the monitor a re-dock goes to
    std::unique_ptr<RubberBand> FScreenDC; // the overlay, held from the start of a drag to its end
    bool FRectShown = false;

    // A slide in progress: a new request retargets it instead of nesting a second slide.
    bool m_sliding = false;
    int m_slideTarget = 0;
};
