// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// A panel with the classic raised bevels: an outer and an optional inner 1-pixel bevel. It can carry the
// input events as handler slots, like the window.

#include "framework/ControlEvents.h"
#include "framework/Types.h"

#include <QFrame>
#include <memory>

class Panel : public QFrame {
    Q_OBJECT
public:
    enum class Bevels { None, Outer, OuterAndInner };
    explicit Panel(Bevels bevels, QWidget* parent = nullptr);
    ~Panel() override;

    // Routes this panel's mouse and click events to `events`; until then the panel takes no input itself.
    void enableEvents();
    ControlEvents events;

    void setCursorId(TCursor cursor);
    TCursor cursorId() const { return m_cursor; }
    // Lays the panel out afresh so that it fills what its parent leaves it.
    void realign();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    Bevels m_bevels;
    TCursor m_cursor = crDefault;
    std::unique_ptr<EventTranslator> m_translator;
};
