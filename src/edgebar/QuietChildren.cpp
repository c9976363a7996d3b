// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "edgebar/QuietChildren.h"

#include <QLayout>
#include <QWidget>

QuietChildren::QuietChildren(QWidget& window)
    : m_window(window) {
    for (QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow() || child->isHidden())
            continue;
        child->hide();
        m_hidden.append(child);
    }
    if (QLayout* layout = window.layout()) {
        m_layoutWasEnabled = layout->isEnabled();
        layout->setEnabled(false);
    }
}

QuietChildren::~QuietChildren() {
    QLayout* layout = m_window.layout();
    if (layout)
        layout->setEnabled(m_layoutWasEnabled);
    for (const QPointer<QWidget>& child : m_hidden) {
        if (child)
            child->show();
    }
    if (layout && m_layoutWasEnabled) {
        // The window changed size while the layout was off: lay the children out for the final size.
        layout->invalidate();
        layout->activate();
    }
}
