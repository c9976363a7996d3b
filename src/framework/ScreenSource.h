// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// Where the window layer learns about the screen: its monitors (each with its work area, the monitor
// less the panels) and the mouse position. The real source reads the desktop; tests inject their own.

#include <QList>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <memory>

class WindowPlatform;

struct Monitor {
    QString name;   // as the system names it ("HDMI-1"); stable between runs
    QRect geometry; // in the coordinates of the whole desktop
    QRect workArea; // the part the panels leave free
    bool operator==(const Monitor&) const = default;
};

class ScreenSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~ScreenSource() override = default;

    // Every monitor, the primary one first; empty only while there is no screen at all.
    virtual QList<Monitor> monitors() const = 0;
    virtual QPoint cursorPos() const = 0;

    Monitor primary() const;
    // The monitor of that name, or the primary one when there is none of that name (or no name).
    Monitor monitorNamed(const QString& name) const;
    // The primary monitor's size and work area.
    QSize screenSize() const { return primary().geometry.size(); }
    QRect workArea() const { return primary().workArea; }
    bool monitorContains(QPoint p) const;

Q_SIGNALS:
    // A monitor came, went, or changed its place, size or work area.
    void workAreaChanged();
};

// The desktop's monitors as Qt sees them, with work areas that also heed the panels' struts (Qt gives
// the whole monitor as available when there are several); follows monitors, primary and panels.
class DesktopScreenSource final : public ScreenSource {
    Q_OBJECT
public:
    explicit DesktopScreenSource(std::unique_ptr<WindowPlatform> platform, QObject* parent = nullptr);
    ~DesktopScreenSource() override;

    QList<Monitor> monitors() const override;
    QPoint cursorPos() const override;

private:
    void follow(class QScreen* screen);
    void refreshStruts();

    std::unique_ptr<WindowPlatform> m_platform;
    struct Cache;
    std::unique_ptr<Cache> m_cache;
};
