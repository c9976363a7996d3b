// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// A top-level window in the manner the bar needs: a bounds model of its own, an Align that docks it to
// an edge of the work area, and the creation/show/close-query/close events as handler slots.
//
// The model, not QWidget::geometry(), is the truth for Left/Top/Width/Height: X applies geometry
// requests asynchronously, so geometry() lags behind fast one-pixel steps.

#include "framework/ControlEvents.h"
#include "framework/HandlerSlot.h"
#include "framework/Types.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <functional>
#include <memory>

class QWidget;
class ScreenSource;

class Form : public QObject {
    Q_OBJECT
public:
    // The form owns `window`, a parentless widget that becomes the top-level window.
    Form(std::unique_ptr<QWidget> window, ScreenSource& screen, QObject* parent = nullptr);
    ~Form() override;

    QWidget& window() const { return *m_window; }
    ScreenSource& screen() const { return m_screen; }

    int left() const { return m_bounds.Left; }
    int top() const { return m_bounds.Top; }
    int width() const { return m_bounds.width(); }
    int height() const { return m_bounds.height(); }
    Rect boundsRect() const { return m_bounds; }

    // Sets all four bounds at once; an edge-aligned, visible form is then docked again.
    void setBounds(int left, int top, int width, int height);
    void setWidth(int width) { setBounds(left(), top(), width, height()); }
    void setHeight(int height) { setBounds(left(), top(), width(), height); }

    // The monitor an edge-aligned form docks on, by name; empty or gone: the primary one. The name is
    // kept while that monitor is gone, so the form goes back when it returns.
    void setMonitor(const QString& name);
    QString monitor() const { return m_monitor; }
    // The work area of the monitor the form docks on.
    QRect workArea() const;

    TAlign align() const { return m_align; }
    // Changing between a horizontal and a vertical edge first swaps Width and Height.
    void setAlign(TAlign align);

    void setCursor(TCursor cursor);
    TCursor cursor() const { return m_cursor; }

    bool isShown() const { return m_shown; }
    void setMainForm(bool main) { m_isMainForm = main; }

    // Runs the creation event; an exception from it is reported and creation goes on.
    void create();
    // Shows the form: the show event, then the window is displayed, then docked to its edge.
    void show();
    // Shows an already shown form again and brings it to the front.
    void bringToFront();
    // The close path: close query, close event, then for the main form the end of the application,
    // for any other form hiding it. Returns whether the form closed.
    bool close();

    // Input events of the window itself.
    ControlEvents events;
    TNotifyEvent onCreate;
    TNotifyEvent onShow;
    TCloseQueryEvent onCloseQuery;
    TNotifyEvent onClose;
    // The window-moved notification, delivered each time the position changes.
    std::function<void()> onMoved;
    // Called when the main form has closed: the application ends.
    std::function<void()> onTerminate;

    // Where an edge-aligned form of this size lies in the given work area.
    static Rect dockedBounds(TAlign align, Rect bounds, QRect workArea);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void commit(Rect target);
    // Puts the bounds model on the window.
    void applyGeometry();
    void dock();
    void runGuarded(const std::function<void()>& step);

    std::unique_ptr<QWidget> m_window;
    ScreenSource& m_screen;
    std::unique_ptr<EventTranslator> m_translator;
    Rect m_bounds;
    TAlign m_align = alNone;
    QString m_monitor;
    TCursor m_cursor = crDefault;
    bool m_shown = false;
    bool m_isMainForm = false;
    bool m_exposedOnce = false;
    bool m_placedOnce = false; // the window manager's first placement after the map was checked
};
