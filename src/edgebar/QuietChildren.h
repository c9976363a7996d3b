// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// While a window slides, only its own background changes with each step: this keeps its children out of
// the steps. For its lifetime the window's shown children are hidden and its layout is off, so that no
// step lays them out or paints them; afterwards they are shown again and laid out once, for the size
// the window has then.

#include <QList>
#include <QPointer>

class QWidget;

class QuietChildren {
public:
    explicit QuietChildren(QWidget& window);
    ~QuietChildren();
    QuietChildren(const QuietChildren&) = delete;
    QuietChildren& operator=(const QuietChildren&) = delete;

private:
    QWidget& m_window;
    QList<QPointer<QWidget>> m_hidden;
    bool m_layoutWasEnabled = false;
};
