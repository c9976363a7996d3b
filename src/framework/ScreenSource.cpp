// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "framework/ScreenSource.h"

#include "desktop/MonitorWorkArea.h"
#include "platform/WindowPlatform.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

Monitor ScreenSource::primary() const {
    const QList<Monitor> all = monitors();
    return all.isEmpty() ? Monitor{} : all.front();
}

Monitor ScreenSource::monitorNamed(const QString& name) const {
    const QList<Monitor> all = monitors();
    const auto it = std::find_if(all.begin(), all.end(), [&](const Monitor& m) { return m.name == name; });
    // An empty name falls through to the primary even if some monitor reports an empty name.
    if (!name.isEmpty() && it != all.end())
        return *it;
    return all.isEmpty() ? Monitor{} : all.front();
}

bool ScreenSource::monitorContains(QPoint p) const {
    const QList<Monitor> all = monitors();
    // Tests each monitor separately: a point in a gap between monitors of unequal size lies in
    // none.
    return std::any_of(all.begin(), all.end(), [&](const Monitor& m) { return m.geometry.contains(p); });
}

struct DesktopScreenSource::Cache {
    PanelStruts struts;
};

DesktopScreenSource::DesktopScreenSource(std::unique_ptr<WindowPlatform> platform, QObject* parent)
    : ScreenSource(parent)
    , m_platform(std::move(platform))
    , m_cache(std::make_unique<Cache>()) {
    // Watched before the first reading: a panel that comes meanwhile is reported, not missed.
    m_platform->onPanelStrutsChanged([this] { refreshStruts(); });
    m_cache->struts = m_platform->panelStruts();
    const auto screens = QGuiApplication::screens();
    for (QScreen* s : screens)
        follow(s);
    // A screen added later needs its own connections, or its changes of geometry would go
    // unnoticed.
    connect(qGuiApp, &QGuiApplication::screenAdded, this, [this](QScreen* s) {
        follow(s);
        refreshStruts();
    });
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, &DesktopScreenSource::refreshStruts);
    connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this, &DesktopScreenSource::refreshStruts);
}

// Defined here, where Cache and WindowPlatform are complete types, as unique_ptr needs to delete
// them.
DesktopScreenSource::~DesktopScreenSource() = default;

void DesktopScreenSource::follow(QScreen* screen) {
    // The work area follows the panels' struts and often passes through interim values: re-dock on each.
    connect(screen, &QScreen::availableGeometryChanged, this, &ScreenSource::workAreaChanged);
    connect(screen, &QScreen::geometryChanged, this, &DesktopScreenSource::refreshStruts);
}

void DesktopScreenSource::refreshStruts() {
    // Read once per change and kept: the bar asks for its work area on every step of a slide.
    m_cache->struts = m_platform->panelStruts();
    // Emitted after the cache is replaced, because a directly connected listener may ask for the
    // work area at once.
    Q_EMIT workAreaChanged();
}

QList<Monitor> DesktopScreenSource::monitors() const {
    QList<Monitor> result;
    QScreen* primary = QGuiApplication::primaryScreen();
    const auto screens = QGuiApplication::screens();
    for (QScreen* s : screens) {
        // For a 1920x1080 monitor at 0,0 with a 30-pixel panel across its top, the struts give
        // 0,30 1920x1050; if Qt reports the full monitor, the intersection is still 0,30
        // 1920x1050.
        Monitor m{s->name(), s->geometry(),
                  combinedWorkArea(s->availableGeometry(), monitorWorkArea(s->geometry(), m_cache->struts))};
        if (s == primary)
            result.prepend(m);
        else
            result.append(m);
    }
    return result;
}

QPoint DesktopScreenSource::cursorPos() const {
    return QCursor::pos();
}
