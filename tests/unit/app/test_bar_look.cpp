// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// How the real main window looks and points, offscreen: the cursor over each child, the splitter's turn
// at a side edge, the title line under the desktop's font and palette, the closed strip and the copy
// progress bar.

#include "app/BarLayout.h"
#include "app/CommandMenu.h"
#include "app/EdgeForm.h"
#include "edgebar/EdgeBar.h"
#include "fileview/ShellListView.h"
#include "framework/Form.h"
#include "framework/Panel.h"
#include "framework/ScreenSource.h"
#include "framework/Timer.h"
#include "framework/UserFeedback.h"
#include "look/BarColours.h"
#include "platform/WindowPlatform.h"
#include "settings/IniFile.h"
#include "support/BarParts.h"
#include "support/FixedScreenSource.h"
#include "support/RecordingFeedback.h"
#include "support/TestBar.h"
#include "support/TestFiles.h"
#include "textbox/TextView.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QTreeView>
#include <QtTest>

#include <functional>

Q_DECLARE_METATYPE(TAlign)

namespace {

struct Bar : TestBar {
    void start() {
        TestBar::start();
        QTRY_VERIFY(form.window().isVisible());
    }
    void moveTo(QPoint at) { QTest::mouseMove(form.window().windowHandle(), at); }
    // A re-dock drag by the bar's left end to the screen's left edge, as the user makes it.
    void redockLeft() {
        auto& pe = parts.outerPanel->events;
        pe.onMouseDown(parts.outerPanel, mbLeft, ssLeft, 4, 50);
        pe.onMouseMove(parts.outerPanel, ssLeft, 2, -343);
        pe.onMouseUp(parts.outerPanel, mbLeft, TShiftState(), 2, -343);
    }
    void redockBottom() {
        auto& pe = parts.outerPanel->events;
        pe.onMouseDown(parts.outerPanel, mbLeft, ssLeft, 50, 3);
        pe.onMouseMove(parts.outerPanel, ssLeft, 500, 765);
        pe.onMouseUp(parts.outerPanel, mbLeft, TShiftState(), 500, 765);
    }
};

using ChildOf = std::function<QWidget*(const BarParts&)>;

// The most readable contrast any pixel of the area reaches against the area's background, which is
// read where no text is drawn: the column at the area's right end.
double bestTextContrast(const QImage& image, const QRect& area) {
    double best = 1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const QColor background = image.pixelColor(area.right(), y);
        for (int x = area.left(); x < area.right(); ++x)
            best = std::max(best, contrastRatio(image.pixelColor(x, y), background));
    }
    return best;
}

// A dark palette as a user's dark colour scheme gives it: light text on dark faces, a light shade that
// is lighter than the face.
QPalette darkPalette() {
    QPalette p(QColor(0x35, 0x35, 0x35), QColor(0x2a, 0x2a, 0x2a));
    p.setColor(QPalette::WindowText, QColor(0xe0, 0xe0, 0xe0));
    p.setColor(QPalette::ButtonText, QColor(0xe0, 0xe0, 0xe0));
    p.setColor(QPalette::Text, QColor(0xe0, 0xe0, 0xe0));
    p.setColor(QPalette::Light, QColor(0xc0, 0xc0, 0xc0));
    return p;
}

// Restores the application's font and palette when a test changed them.
struct AppLookGuard {
    QFont font = QApplication::font();
    QPalette palette = QApplication::palette();
    ~AppLookGuard() {
        QApplication::setFont(font);
        QApplication::setPalette(palette);
    }
};

} // namespace

class TestBarLook final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // After the pointer has been on the inner edge (the resize cursor), each child that takes its own
    // presses still shows its own cursor; the title line is part of the edge and shows the edge's.
    void childCursors_data() {
        QTest::addColumn<ChildOf>("child");
        QTest::addColumn<int>("shape");
        QTest::newRow("text area") << ChildOf([](const BarParts& f) { return f.textBox->viewport(); })
                                   << int(Qt::IBeamCursor);
        QTest::newRow("text box scroll bar")
            << ChildOf([](const BarParts& f) { return f.textBox->verticalScrollBar(); })
            << int(Qt::ArrowCursor);
        QTest::newRow("file list") << ChildOf([](const BarParts& f) {
            return f.fileView->listView()->viewport();
        }) << int(Qt::ArrowCursor);
        QTest::newRow("file report") << ChildOf([](const BarParts& f) {
            return f.fileView->reportView()->viewport();
        }) << int(Qt::ArrowCursor);
        QTest::newRow("splitter handle")
            << ChildOf([](const BarParts& f) { return f.splitter->handle(1); }) << int(Qt::SplitHCursor);
        QTest::newRow("title line") << ChildOf([](const BarParts& f) { return f.titleLine; })
                                    << int(Qt::SizeVerCursor);
    }
    // The command menu and its View style submenu keep the bar in use while they show: the edge bar is
    // told when they open and when they close, so the tick does not close the bar under them.
    void shownMenuKeepsBarInUse() {
        Bar b;
        b.start();
        const EdgeBar& edgeBar = b.edgeForm.edgeBar();
        QMenu* menu = b.edgeForm.menu().popupMenu;
        QMenu* submenu = b.edgeForm.menu().viewStyleMenu;
        QVERIFY(!edgeBar.busy());
        menu->popup(QPoint(10, 10));
        QVERIFY(edgeBar.busy());
        submenu->popup(QPoint(40, 10));
        menu->hide();
        QVERIFY(edgeBar.busy());
        submenu->hide();
        QVERIFY(!edgeBar.busy());
        // A tray host that shows the exported menu itself asks for it (aboutToShow) and need not say
        // when it is closed: that leaves no popup of ours on the screen, and the bar free to close.
        Q_EMIT menu->aboutToShow();
        Q_EMIT submenu->aboutToShow();
        QVERIFY(!edgeBar.busy());
    }

    // The report's view, made only when that style is chosen, still takes drops for the bar.
    void reportMadeOnChoiceTakesDrops() {
        Bar b;
        b.start();
        const BarParts f(b.edgeForm);
        QVERIFY(f.fileView->findChildren<QTreeView*>().isEmpty());
        b.edgeForm.menu().reportItem->trigger();
        QTreeView* report = f.fileView->reportView();
        QCOMPARE(f.fileView->currentWidget(), report);
        QVERIFY(report->viewport()->acceptDrops());
    }

    void childCursors() {
        QFETCH(ChildOf, child);
        QFETCH(int, shape);
        Bar b;
        b.start();
        QTRY_COMPARE(b.form.window().size(), QSize(1024, 95));
        b.moveTo(QPoint(500, 50)); // QtTest sends no move to where the last one went
        b.moveTo(QPoint(500, 3));
        QCOMPARE(b.form.cursor(), crSizeNS);
        QCOMPARE(int(child(b.parts)->cursor().shape()), shape);
    }

    // Docked to a side edge the text box lies above the file view, both the bar's full width; back at
    // the bottom they lie side by side again.
    void splitterFollowsTheDockedEdge() {
        Bar b;
        b.start();
        const BarParts& f = b.parts;
        QCOMPARE(f.splitter->orientation(), Qt::Horizontal);
        b.redockLeft();
        QCOMPARE(b.form.align(), alLeft);
        QCOMPARE(f.splitter->orientation(), Qt::Vertical);
        QTRY_COMPARE(b.form.window().size(), QSize(95, 738));
        QTRY_VERIFY(f.fileView->geometry().top() > f.textBox->geometry().bottom());
        QCOMPARE(f.textBox->width(), f.splitter->width());
        QCOMPARE(f.fileView->width(), f.splitter->width());
        QVERIFY(f.fileView->height() > f.textBox->height());
        QCOMPARE(f.splitter->handle(1)->cursor().shape(), Qt::SplitVCursor);

        b.redockBottom();
        QCOMPARE(b.form.align(), alBottom);
        QCOMPARE(f.splitter->orientation(), Qt::Horizontal);
        QTRY_COMPARE(b.form.window().size(), QSize(1024, 95));
        QTRY_VERIFY(f.fileView->geometry().left() > f.textBox->geometry().right());
    }

    // The title line is as high as its text needs, whatever the desktop's font size.
    void titleFitsTheDesktopFont_data() {
        QTest::addColumn<int>("points");
        QTest::newRow("9 pt") << 9;
        QTest::newRow("12 pt") << 12;
        QTest::newRow("16 pt") << 16;
    }
    void titleFitsTheDesktopFont() {
        QFETCH(int, points);
        AppLookGuard guard;
        QFont font = QApplication::font();
        font.setPointSize(points);
        QApplication::setFont(font);
        Bar b;
        b.start();
        QTRY_COMPARE(b.form.window().size(), QSize(1024, 95));
        QLabel* title = b.parts.titleLine;
        QCOMPARE(title->font().pointSize(), points);
        QVERIFY2(
            title->height() >= title->sizeHint().height(),
            qPrintable(
                QStringLiteral("%1 high, needs %2").arg(title->height()).arg(title->sizeHint().height())));
        auto* progress = b.form.window().findChild<QProgressBar*>(QStringLiteral("CopyProgress"));
        QVERIFY(progress);
        QVERIFY(progressBarHeight(progress->fontMetrics()) >= progress->fontMetrics().height());
        QCOMPARE(progress->maximumHeight(), progressBarHeight(progress->fontMetrics()));
    }

    // The title read from the drawn pixels: readable on a light and on a dark palette, also when the
    // palette changes while the bar is up.
    void titleReadable_data() {
        QTest::addColumn<QPalette>("palette");
        QTest::addColumn<bool>("changedAfterStart");
        const QPalette light = QApplication::style()->standardPalette();
        QTest::newRow("light") << light << false;
        QTest::newRow("dark") << darkPalette() << false;
        QTest::newRow("dark after start") << darkPalette() << true;
        QTest::newRow("light after dark") << light << true;
    }
    void titleReadable() {
        QFETCH(QPalette, palette);
        QFETCH(bool, changedAfterStart);
        AppLookGuard guard;
        if (!changedAfterStart)
            QApplication::setPalette(palette);
        else
            QApplication::setPalette(palette == darkPalette() ? QApplication::style()->standardPalette()
                                                              : darkPalette());
        Bar b;
        b.start();
        if (changedAfterStart)
            QApplication::setPalette(palette);
        QTRY_COMPARE(b.parts.innerPanel->palette().color(QPalette::Button), palette.color(QPalette::Button));
        QTRY_COMPARE(b.form.window().size(), QSize(1024, 95));
        QLabel* title = b.parts.titleLine;
        const QImage shot = b.parts.innerPanel->grab().toImage();
        const QRect text(title->pos(), QSize(title->sizeHint().width() + 4, title->height()));
        const double contrast = bestTextContrast(shot, text);
        QVERIFY2(contrast >= kReadableContrast, qPrintable(QStringLiteral("best contrast %1").arg(contrast)));
    }

    // What a screen reader is given: names for the bar, the text box and the file view, and the
    // report's files as rows of name, size, type and date.
    void accessibleNamesAndReportRows() {
        Bar b;
        b.start();
        const BarParts& f = b.parts;
        const auto name = [](QWidget* w) {
            return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
        };
        QCOMPARE(name(&b.form.window()), QStringLiteral("Ledgewin"));
        QCOMPARE(name(f.textBox), QStringLiteral("Text box"));
        QCOMPARE(name(f.fileView->listView()), QStringLiteral("Files"));
        QCOMPARE(name(f.fileView->reportView()), QStringLiteral("Files"));

        for (const char* file : {"b.txt", "a.txt"})
            QVERIFY(writeFile(QDir(b.edgeForm.storeFolder()).filePath(QString::fromLatin1(file))));
        QTRY_COMPARE(f.fileView->listedCount(), 2);
        // The list: one item per file, named by the file, also after the rows change.
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(f.fileView->listView());
        const auto items = [list] {
            QStringList names;
            for (int i = 0; i < list->childCount(); ++i) {
                QAccessibleInterface* item = list->child(i);
                if (item->role() != QAccessible::ListItem || list->indexOfChild(item) != i)
                    return QStringList{QStringLiteral("item %1 is no list item of index %1").arg(i)};
                names << item->text(QAccessible::Name);
            }
            return names;
        };
        QCOMPARE(list->role(), QAccessible::List);
        QCOMPARE(items(), (QStringList{"a.txt", "b.txt"}));
        QVERIFY(QFile(QDir(b.edgeForm.storeFolder()).filePath(QStringLiteral("a.txt")))
                    .rename(QDir(b.edgeForm.storeFolder()).filePath(QStringLiteral("c.txt"))));
        QTRY_COMPARE(items(), (QStringList{"b.txt", "c.txt"}));

        f.fileView->setViewStyle(vsReport);
        QAccessibleTableInterface* table =
            QAccessible::queryAccessibleInterface(f.fileView->reportView())->tableInterface();
        QVERIFY(table);
        QTRY_COMPARE(table->rowCount(), 2);
        QCOMPARE(table->columnCount(), 4);
        QCOMPARE(table->cellAt(0, 0)->text(QAccessible::Name), QStringLiteral("b.txt"));
        QCOMPARE(table->cellAt(1, 0)->text(QAccessible::Name), QStringLiteral("c.txt"));
        QCOMPARE(table->cellAt(1, 0)->tableCellInterface()->rowIndex(), 1);
    }

    // The closed strip is plain: nothing of the open bar is drawn on it.
    void closedStripIsPlain() {
        Bar b;
        b.start();
        b.screen.setCursorPos(QPoint(500, 100));
        b.parts.tickTimer->fire();
        b.parts.tickTimer->fire();
        QTRY_COMPARE(b.form.window().size(), QSize(1024, 3));
        const QImage strip = b.form.window().grab().toImage();
        const QRgb plain = strip.pixel(0, 0);
        for (int y = 0; y < strip.height(); ++y)
            for (int x = 0; x < strip.width(); ++x)
                QVERIFY2(strip.pixel(x, y) == plain,
                         qPrintable(QStringLiteral("pixel %1,%2 differs").arg(x).arg(y)));
    }
};

QTEST_MAIN(TestBarLook)
#include "test_bar_look.moc"
