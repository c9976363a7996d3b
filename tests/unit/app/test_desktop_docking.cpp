// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// The main window on desktops that place it differently: the kind of window it asks for, and on a
// desktop where it cannot lie at a screen edge, the message on its title line and a bar that stays open
// instead of closing to a strip wherever the desktop put it.

#include "app/CommandMenu.h"
#include "app/EdgeForm.h"
#include "framework/Form.h"
#include "framework/Timer.h"
#include "platform/WindowPlatform.h"
#include "settings/IniFile.h"
#include "support/BarParts.h"
#include "support/FixedScreenSource.h"
#include "support/RecordingFeedback.h"

#include <QAction>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

Q_DECLARE_METATYPE(BarWindowKind)

namespace {

// A window system that reports the facts of the test and records what the bar asked of it.
class DesktopOfTheTest final : public WindowPlatform {
public:
    explicit DesktopOfTheTest(DesktopFacts facts)
        : m_facts(std::move(facts)) {}

    std::optional<BarWindowKind> askedFor;

    void keepOffTaskbar(QWidget&) override {}
    void makeDesktopBar(QWidget&, BarWindowKind kind) override { askedFor = kind; }
    DesktopFacts desktopFacts() override { return m_facts; }
    PanelStruts panelStruts() override { return {}; }
    void onPanelStrutsChanged(std::function<void()>) override {}

private:
    DesktopFacts m_facts;
};

} // namespace

class TestDesktopDocking final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void barOnDesktop_data() {
        QTest::addColumn<QString>("manager");
        QTest::addColumn<bool>("knowsDocks");
        QTest::addColumn<QString>("output");
        QTest::addColumn<BarWindowKind>("window");
        QTest::addColumn<bool>("staysOpen");

        QTest::newRow("openbox") << QStringLiteral("Openbox") << true << QStringLiteral("screen")
                                 << BarWindowKind::Dock << false;
        QTest::newRow("i3") << QStringLiteral("i3") << true << QStringLiteral("screen")
                            << BarWindowKind::Floating << false;
        QTest::newRow("weston") << QStringLiteral("Weston WM") << false << QStringLiteral("XWAYLAND0")
                                << BarWindowKind::Floating << true;
    }
    void barOnDesktop() {
        QFETCH(QString, manager);
        QFETCH(bool, knowsDocks);
        QFETCH(QString, output);
        QFETCH(BarWindowKind, window);
        QFETCH(bool, staysOpen);

        FixedScreenSource screen(QSize(1024, 768), QRect(0, 0, 1024, 738));
        RecordingFeedback feedback;
        DesktopOfTheTest desktop({manager, knowsDocks, {output}});
        QTemporaryDir dir;
        IniFile ini(dir.filePath(QStringLiteral("ledgewin.ini")));
        EdgeForm edgeForm({screen, feedback, desktop, ini, dir.filePath(QStringLiteral("ledgewin"))});
        BarParts parts(edgeForm);
        const QString title = parts.titleLine->text();
        edgeForm.form().create();
        parts.tickTimer->setEnabled(false);
        edgeForm.form().show();

        QCOMPARE(desktop.askedFor, std::optional(window));
        // Said on the title line only where the bar cannot dock; the box of messages stays shut.
        QCOMPARE(parts.titleLine->text().contains(manager), staysOpen);
        QCOMPARE(parts.titleLine->text() == title, !staysOpen);
        QVERIFY(feedback.boxes.empty());

        // The pointer away and two idle ticks: an edge bar closes to its strip, the refused one stays open.
        screen.setCursorPos(QPoint(500, 100));
        parts.tickTimer->fire();
        parts.tickTimer->fire();
        QTRY_COMPARE(edgeForm.form().window().height(), staysOpen ? 95 : 3);
        QCOMPARE(edgeForm.menu().keepOpenItem->isChecked(), staysOpen);
        QCOMPARE(edgeForm.menu().autoCloseItem->isChecked(), !staysOpen);
    }
};

QTEST_MAIN(TestDesktopDocking)
#include "test_desktop_docking.moc"
