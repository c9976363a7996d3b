// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// The desktop's work area follows the panels' struts: read at start, read again on every change the
// window system reports, and no change lost between the first reading and the watch.

#include "framework/ScreenSource.h"
#include "platform/WindowPlatform.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>
#include <utility>

namespace {

constexpr int kPanelHeight = 30;

// A window system whose panels change when the test says so. As on X, a change is reported later,
// from the event loop, and only to a watch that was already there when it happened.
class PanelsOfTheTest final : public WindowPlatform {
public:
    PanelStruts struts;
    // Run once, right after the first reading: a panel that appears while the struts are being read.
    std::function<void()> afterFirstReading;

    void keepOffTaskbar(QWidget&) override {}
    void makeDesktopBar(QWidget&, BarWindowKind) override {}
    DesktopFacts desktopFacts() override { return {}; }
    PanelStruts panelStruts() override {
        const PanelStruts now = struts;
        if (auto step = std::exchange(afterFirstReading, nullptr))
            step();
        return now;
    }
    void onPanelStrutsChanged(std::function<void()> changed) override { m_changed = std::move(changed); }

    void change(PanelStruts next) {
        struts = std::move(next);
        if (m_changed)
            QTimer::singleShot(0, m_changed);
    }

private:
    std::function<void()> m_changed;
};

QRect screenGeometry() {
    return QGuiApplication::primaryScreen()->geometry();
}

// A panel along the whole bottom of the screen.
PanelStruts bottomPanel() {
    const QRect screen = screenGeometry();
    Strut s;
    s.bottom = kPanelHeight;
    s.bottomStartX = 0;
    s.bottomEndX = screen.width() - 1;
    return {screen.size(), {s}};
}

QRect lessBottomPanel(QRect area) {
    return area.adjusted(0, 0, 0, -kPanelHeight);
}

} // namespace

class TestDesktopScreenSource final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsTheStrutsAtStart() {
        auto panels = std::make_unique<PanelsOfTheTest>();
        panels->struts = bottomPanel();
        DesktopScreenSource source(std::move(panels));
        QCOMPARE(source.workArea(), lessBottomPanel(screenGeometry()));
    }

    void followsAPanelThatComesAndGoes() {
        auto owned = std::make_unique<PanelsOfTheTest>();
        PanelsOfTheTest& panels = *owned;
        DesktopScreenSource source(std::move(owned));
        QCOMPARE(source.workArea(), screenGeometry());
        QSignalSpy changed(&source, &ScreenSource::workAreaChanged);

        panels.change(bottomPanel());
        QTRY_COMPARE(source.workArea(), lessBottomPanel(screenGeometry()));
        QCOMPARE(changed.count(), 1);

        panels.change({});
        QTRY_COMPARE(source.workArea(), screenGeometry());
        QCOMPARE(changed.count(), 2);
    }

    // The watch is set before the first reading: a panel that starts meanwhile is not missed.
    void noChangeLostWhileTheStrutsAreFirstRead() {
        auto owned = std::make_unique<PanelsOfTheTest>();
        PanelsOfTheTest& panels = *owned;
        panels.afterFirstReading = [&panels] { panels.change(bottomPanel()); };
        DesktopScreenSource source(std::move(owned));
        QTRY_COMPARE(source.workArea(), lessBottomPanel(screenGeometry()));
    }
};

QTEST_MAIN(TestDesktopScreenSource)
#include "test_desktop_screen_source.moc"
