#pragma once
// Where the window layer learns about the screen: its size, the work area (the screen less the panels)
// and the mouse position. The real source reads the primary screen; tests inject a fixed one.

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>

class ScreenSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~ScreenSource() override = default;

    virtual QSize screenSize() const = 0;
    virtual QRect workArea() const = 0;
    virtual QPoint cursorPos() const = 0;
    virtual bool monitorContains(QPoint p) const = 0;

Q_SIGNALS:
    void workAreaChanged();
};

// The primary screen as Qt sees it; follows a change of primary screen and of its work area.
class PrimaryScreenSource final : public ScreenSource {
    Q_OBJECT
public:
    explicit PrimaryScreenSource(QObject* parent = nullptr);

    QSize screenSize() const override;
    QRect workArea() const override;
    QPoint cursorPos() const override;
    bool monitorContains(QPoint p) const override;

private:
    void follow(class QScreen* screen);
    class QScreen* m_screen = nullptr;
};

// A screen of given size and work area with a settable cursor, for tests.
class FixedScreenSource final : public ScreenSource {
    Q_OBJECT
public:
    FixedScreenSource(QSize screen, QRect workArea, QObject* parent = nullptr);

    QSize screenSize() const override { return m_size; }
    QRect workArea() const override { return m_workArea; }
    QPoint cursorPos() const override { return m_cursor; }
    bool monitorContains(QPoint p) const override { return QRect(QPoint(0, 0), m_size).contains(p); }

    void setCursorPos(QPoint p) { m_cursor = p; }
    void setWorkArea(QRect r);

private:
    QSize m_size;
    QRect m_workArea;
    QPoint m_cursor{-1000, -1000};
};
