// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// How the bar's window presents itself on each desktop, and where it cannot dock at all, from the facts
// the window system reports (names and outputs as the desktops report them).

#include "desktop/DockingPlan.h"

#include <QtTest>

Q_DECLARE_METATYPE(BarWindowKind)

class TestDockingPlan final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void plan_data() {
        QTest::addColumn<QString>("manager");
        QTest::addColumn<bool>("knowsDocks");
        QTest::addColumn<QStringList>("outputs");
        QTest::addColumn<BarWindowKind>("window");
        QTest::addColumn<bool>("canDock");

        const QStringList xServer{QStringLiteral("screen")};
        const QStringList xwayland{QStringLiteral("XWAYLAND0")};
        const auto dock = BarWindowKind::Dock;
        const auto floating = BarWindowKind::Floating;
        QTest::newRow("openbox") << QStringLiteral("Openbox") << true << xServer << dock << true;
        QTest::newRow("no window manager") << QString() << false << xServer << dock << true;
        QTest::newRow("i3 takes docks into its dock area")
            << QStringLiteral("i3") << true << xServer << floating << true;
        QTest::newRow("a manager whose name only begins with i3")
            << QStringLiteral("i3-like") << true << xServer << dock << true;
        QTest::newRow("two monitors of a plain X server")
            << QStringLiteral("xfwm4") << true
            << QStringList{QStringLiteral("DP-1"), QStringLiteral("HDMI-1")} << dock << true;
        QTest::newRow("mutter as a Wayland compositor")
            << QStringLiteral("Mutter") << true << xwayland << dock << true;
        QTest::newRow("weston") << QStringLiteral("Weston WM") << false << xwayland << floating << false;
        QTest::newRow("sway") << QStringLiteral("wlroots wm") << false << xwayland << floating << false;
        QTest::newRow("second XWayland output, nameless manager")
            << QString() << false << QStringList{QStringLiteral("XWAYLAND0"), QStringLiteral("XWAYLAND1")}
            << floating << false;
    }
    void plan() {
        QFETCH(QString, manager);
        QFETCH(bool, knowsDocks);
        QFETCH(QStringList, outputs);
        QFETCH(BarWindowKind, window);
        QFETCH(bool, canDock);

        const DockingPlan plan = dockingPlanFor({manager, knowsDocks, outputs});
        QCOMPARE(plan.window, window);
        QCOMPARE(plan.canDock, canDock);
        // The user is told exactly when the bar cannot dock, and by whom.
        QCOMPARE(plan.problem.isEmpty(), canDock);
        if (!canDock && !manager.isEmpty())
            QVERIFY2(plan.problem.contains(manager), qPrintable(plan.problem));
    }
};

QTEST_APPLESS_MAIN(TestDockingPlan)
#include "test_docking_plan.moc"
