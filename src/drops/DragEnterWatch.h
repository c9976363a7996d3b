// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

class QWidget;

// Tells when a drag enters a widget that is no drop site itself, such as the bar closed to its strip,
// so that the bar can open for the drop. The drag is left refused there.
class DragEnterWatch final : public QObject {
    Q_OBJECT
public:
    explicit DragEnterWatch(QWidget* widget, QObject* parent = nullptr);

Q_SIGNALS:
    void dragEntered();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
