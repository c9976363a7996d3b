// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "framework/Form.h"

#include "framework/Application.h"
#include "framework/Cursors.h"
#include "framework/ScreenSource.h"

#include <QCloseEvent>
#include <QWidget>
#include <QWindow>

Form::Form(std::unique_ptr<QWidget> window, ScreenSource& screen, QObject* parent)
    : QObject(parent)
    , m_window(std::move(window))
    , m_screen(screen) {
    m_window->setMinimumSize(0, 0);
    m_window->installEventFilter(this);
    m_translator = std::make_unique<EventTranslator>(*m_window, events, this);
    m_bounds = Rect::fromQRect(m_window->geometry());
    connect(&m_screen, &ScreenSource::workAreaChanged, this, &Form::dock);
}

Form::~Form() {
    m_window->removeEventFilter(this);
    if (QWindow* handle = m_window->windowHandle())
        handle->removeEventFilter(this);
    m_translator.reset();
    m_window.reset();
}

Rect Form::dockedBounds(TAlign align, Rect b, QRect workArea) {
    const Rect wa = Rect::fromQRect(workArea);
    switch (align) {
    case alTop:
        return Rect{wa.Left, wa.Top, wa.Right, wa.Top + b.height()};
    case alBottom:
        return Rect{wa.Left, wa.Bottom - b.height(), wa.Right, wa.Bottom};
    case alLeft:
        return Rect{wa.Left, wa.Top, wa.Left + b.width(), wa.Bottom};
    case alRight:
        return Rect{wa.Right - b.width(), wa.Top, wa.Right, wa.Bottom};
    default:
        return b;
    }
}

void Form::setBounds(int left, int top, int width, int height) {
    // A negative extent means nothing on screen; the window layer takes it as zero.
    Rect target = Rect::fromBounds(left, top, std::max(0, width), std::max(0, height));
    const QRect area = workArea();
    if (m_shown && m_align >= alTop && m_align <= alRight && area.isValid())
        target = dockedBounds(m_align, target, area);
    commit(target);
}

void Form::setMonitor(const QString& name) {
    if (name == m_monitor)
        return;
    m_monitor = name;
    dock();
}

QRect Form::workArea() const {
    return m_screen.monitorNamed(m_monitor).workArea;
}

void Form::setAlign(TAlign align) {
    if (align == m_align)
        return;
    const bool turns = isVerticalEdge(align) != isVerticalEdge(m_align) && align >= alTop &&
                       align <= alRight && m_align >= alTop && m_align <= alRight;
    m_align = align;
    if (turns)
        setBounds(left(), top(), height(), width());
    else
        dock();
}

void Form::dock() {
    setBounds(left(), top(), width(), height());
}

void Form::commit(Rect target) {
    const Rect old = m_bounds;
    if (target == old)
        return;
    m_bounds = target;
    applyGeometry();
    if (old.width() != target.width() || old.height() != target.height())
        events.onResize(this);
    if ((old.Left != target.Left || old.Top != target.Top) && onMoved)
        onMoved();
}

void Form::applyGeometry() {
    // Qt cannot map a window of no extent; the model keeps the zero, the window shows one pixel.
    QRect geometry = m_bounds.toQRect();
    geometry.setWidth(std::max(1, geometry.width()));
    geometry.setHeight(std::max(1, geometry.height()));
    m_window->setGeometry(geometry);
}

void Form::setCursor(TCursor cursor) {
    m_cursor = cursor;
    m_window->setCursor(toCursorShape(cursor));
}

void Form::runGuarded(const std::function<void()>& step) {
    try {
        step();
    } catch (...) {
        Application::handleException(std::current_exception());
    }
}

void Form::create() {
    runGuarded([this] { onCreate(this); });
}

void Form::show() {
    if (m_shown) {
        bringToFront();
        return;
    }
    runGuarded([this] { onShow(this); });
    // Docked before the map: the window appears in its place, and its children are laid out once.
    m_shown = true;
    dock();
    applyGeometry();
    m_window->show();
    if (QWindow* handle = m_window->windowHandle())
        handle->installEventFilter(this);
}

void Form::bringToFront() {
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

bool Form::close() {
    bool canClose = true;
    runGuarded([&] { onCloseQuery(this, canClose); });
    if (!canClose)
        return false;
    runGuarded([this] { onClose(this); });
    if (m_isMainForm) {
        if (onTerminate)
            onTerminate();
    } else {
        m_window->hide();
        m_shown = false;
    }
    return true;
}

bool Form::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_window.get() && event->type() == QEvent::Close) {
        // The window manager's close message takes the same path as a close command.
        event->ignore();
        close();
        return true;
    }
    if (watched == m_window.get() && m_align == alNone &&
        (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
        // A free-floating form is moved and sized by the user through the window manager: follow it.
        m_bounds = Rect::fromQRect(m_window->geometry());
    }
    if (watched == m_window.get() && m_align != alNone && event->type() == QEvent::Move && !m_placedOnce &&
        m_window->isVisible()) {
        // Workaround: a tiling window manager that floats the window (i3) first puts it where a framed
        // window would lie, and honours a request made after the map: the first move the window manager
        // makes after the map is checked, and the window asks once more to be where it belongs.
        m_placedOnce = true;
        if (m_window->pos() != m_bounds.toQRect().topLeft())
            applyGeometry();
    }
    if (watched == m_window->windowHandle() && event->type() == QEvent::Expose && !m_exposedOnce &&
        m_window->windowHandle()->isExposed()) {
        // Workaround: right after the first map Qt may report 0,0 while X has the window elsewhere;
        // setting the geometry again once the window is exposed puts the two in agreement.
        m_exposedOnce = true;
        applyGeometry();
    }
    return QObject::eventFilter(watched, event);
}
