#pragma once
// A borderless panel whose background shades from white at the top edge to the button face at the
// bottom edge, in horizontal bands.

#include <QWidget>

class GradientPanel final : public QWidget {
    Q_OBJECT
public:
    explicit GradientPanel(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
