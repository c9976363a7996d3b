// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// Opens the bar's command menu: on a right-button release anywhere over the bar, and at the top-left of
// its owner on the context-menu key. Qt on X11 raises context-menu events on the press and lets each child
// offer its own (the text box has an edit menu); the bar has one menu for all of them, so the requests of
// every widget in the bar window are taken here, in one place.
//
// The file view is the exception: over one of its selected items, its own item menu opens instead.

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <functional>

class QMenu;
class QWidget;

class BarMenuTrigger final : public QObject {
    Q_OBJECT
public:
    // `window` is the bar's window; `panel` the inner panel (owner of the menu for the keyboard);
    // `ownsRequest(widget, globalPos)` says whether a widget passes a request at that screen point on to
    // the bar (false: let it have its own menu, as the file view does over a selected item).
    using OwnsRequest = std::function<bool(QWidget*, QPoint globalPos)>;
    BarMenuTrigger(QMenu& menu, QWidget& window, QWidget& panel, OwnsRequest ownsRequest,
                   QObject* parent = nullptr);
    ~BarMenuTrigger() override;

    // Opens the menu at a screen position, once per request even when the event passes through several
    // widgets on its way up; origin is the widget the request came from first (or null).
    void popupAt(QPoint globalPos, QWidget* origin = nullptr);

Q_SIGNALS:
    // The menu is about to open for a request that came from `origin` (before it shows; null when
    // unknown).
    void requested(QWidget* origin);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMenu& m_menu;
    QWidget& m_window;
    QWidget& m_panel;
    OwnsRequest m_ownsRequest;
    bool m_pending = false;
};
