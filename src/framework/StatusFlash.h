#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class QLabel;

// Shows a short message in a label for a while, then gives the label its own text back. A new message
// replaces the one showing and starts the time again. Nothing takes the focus or raises a window.
class StatusFlash final : public QObject {
    Q_OBJECT
public:
    static constexpr int kShowMs = 5000;

    explicit StatusFlash(QLabel& label, int showMs = kShowMs, QObject* parent = nullptr);

    void show(const QString& message);
    bool showing() const { return m_timer.isActive(); }

private:
    void restore();

    QPointer<QLabel> m_label;
    QString m_ownText;
    QTimer m_timer;
};
