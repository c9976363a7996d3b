// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// A borderless panel whose background shades from a light tint at the top edge to the button face at
// the bottom edge, with the colours and the title's colour taken from the palette (BarColours).

#include <QPointer>
#include <QWidget>

class GradientPanel final : public QWidget {
    Q_OBJECT
public:
    explicit GradientPanel(QWidget* parent = nullptr);

    // The child whose text is drawn on the shading: it gets the readable text colour, now and whenever
    // the palette changes.
    void setTitle(QWidget* title);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void colourTitle();

    QPointer<QWidget> m_title;
};
