#include "framework/ScreenSource.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

PrimaryScreenSource::PrimaryScreenSource(QObject* parent)
    : ScreenSource(parent) {
    follow(QGuiApplication::primaryScreen());
    connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this, [this](QScreen* s) {
        follow(s);
        Q_EMIT workAreaChanged();
    });
}

void PrimaryScreenSource::follow(QScreen* screen) {
    if (m_screen)
        disconnect(m_screen, nullptr, this, nullptr);
    m_screen = screen;
    if (!m_screen)
        return;
    // The work area follows the panels' struts and often passes through interim values: re-dock on each.
    connect(m_screen, &QScreen::availableGeometryChanged, this, &ScreenSource::workAreaChanged);
    connect(m_screen, &QScreen::geometryChanged, this, &ScreenSource::workAreaChanged);
}

QSize PrimaryScreenSource::screenSize() const {
    return m_screen ? m_screen->geometry().size() : QSize();
}

QRect PrimaryScreenSource::workArea() const {
    return m_screen ? m_screen->availableGeometry() : QRect();
}

QPoint PrimaryScreenSource::cursorPos() const {
    return QCursor::pos();
}

bool PrimaryScreenSource::monitorContains(QPoint p) const {
    return QGuiApplication::screenAt(p) != nullptr;
}

FixedScreenSource::FixedScreenSource(QSize screen, QRect workArea, QObject* parent)
    : ScreenSource(parent)
    , m_size(screen)
    , m_workArea(workArea) {}

void FixedScreenSource::setWorkArea(QRect r) {
    m_workArea = r;
    Q_EMIT workAreaChanged();
}
