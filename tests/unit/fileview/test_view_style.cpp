// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "fileview/ViewStyle.h"
#include "framework/Errors.h"
#include "support/StrictSettings.h"

#include <QAction>
#include <QtTest>

namespace {

// The one key the view style is kept under.
const QString kViewStyleKey = QStringLiteral("settings/viewstyle");

// The file view's side: which styles it was given, and which marks were set when it got each.
class RecordingView final : public ViewStyleTarget {
public:
    explicit RecordingView(const ViewStyleActions& items)
        : m_items(items) {}
    void setViewStyle(TViewStyle style) override {
        styles << style;
        marksWhenStyled << marks(m_items);
    }
    static QString marks(const ViewStyleActions& items) {
        QString s;
        for (const QAction* a :
             {items.largeIconsItem, items.smallIconsItem, items.listItem, items.reportItem})
            s += a->isChecked() ? QLatin1Char('x') : QLatin1Char('.');
        return s;
    }

    QList<TViewStyle> styles;
    QStringList marksWhenStyled;

private:
    ViewStyleActions m_items;
};

// The four menu items as the menu holds them at load: plain checkable items, List marked.
struct MenuItems {
    QAction large{QStringLiteral("&Large Icons")};
    QAction small{QStringLiteral("&Small Icons")};
    QAction list{QStringLiteral("List")};
    QAction report{QStringLiteral("&Report")};
    ViewStyleActions items{&large, &small, &list, &report};
    MenuItems() {
        for (QAction* a : {&large, &small, &list, &report})
            a->setCheckable(true);
        list.setChecked(true);
    }
};

// Marks as a string in menu order, "x" set: "..x." is List.
const char* marksOf(TViewStyle style) {
    switch (style) {
    case vsIcon:
        return "x...";
    case vsSmallIcon:
        return ".x..";
    case vsList:
        return "..x.";
    case vsReport:
        return "...x";
    }
    return "";
}

} // namespace

class TestViewStyle final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void letterOfEachStyleReadsBack() {
        const QStringList letters{QStringLiteral("i"), QStringLiteral("s"), QStringLiteral("l"),
                                  QStringLiteral("r")};
        for (TViewStyle style : {vsIcon, vsSmallIcon, vsList, vsReport}) {
            QCOMPARE(letterOfViewStyle(style), letters[style]);
            QCOMPARE(viewStyleFromLetter(letterOfViewStyle(style)), style);
        }
    }

    // The stored letter, as read and as restored at first show: one letter per style, compared whole and
    // with case; anything else, and a missing key, is List.
    void restore_data() {
        QTest::addColumn<bool>("present");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("style");
        QTest::newRow("i") << true << "i" << int(vsIcon);
        QTest::newRow("s") << true << "s" << int(vsSmallIcon);
        QTest::newRow("l") << true << "l" << int(vsList);
        QTest::newRow("r") << true << "r" << int(vsReport);
        QTest::newRow("upper-case R: compared with case") << true << "R" << int(vsList);
        QTest::newRow("upper-case I") << true << "I" << int(vsList);
        QTest::newRow("L") << true << "L" << int(vsList);
        QTest::newRow("list") << true << "list" << int(vsList);
        QTest::newRow("report: compared whole") << true << "report" << int(vsList);
        QTest::newRow("x") << true << "x" << int(vsList);
        QTest::newRow("empty") << true << "" << int(vsList);
        QTest::newRow("padded i") << true << " i" << int(vsList);
        QTest::newRow("missing key") << false << QString() << int(vsList);
    }
    void restore() {
        QFETCH(bool, present);
        QFETCH(QString, stored);
        QFETCH(int, style);
        StrictSettings settings({kViewStyleKey});
        if (present) {
            QCOMPARE(int(viewStyleFromLetter(stored)), style);
            settings.put(kViewStyleKey, stored);
        }
        const auto before = settings.values();
        MenuItems menu;
        // Start from wrong marks so that every one of the four must be put right.
        for (QAction* a : {&menu.large, &menu.small, &menu.list, &menu.report})
            a->setChecked(a != &menu.list);
        RecordingView view(menu.items);

        restoreViewStyle(settings, view, menu.items);

        QCOMPARE(view.styles, QList<TViewStyle>{TViewStyle(style)});
        QCOMPARE(RecordingView::marks(menu.items), QString::fromLatin1(marksOf(TViewStyle(style))));
        QCOMPARE(settings.log, QStringList{"read " + kViewStyleKey}); // read, never written
        QCOMPARE(settings.values(), before);
    }

    void commandWritesItsLetterEveryTime_data() {
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("letter");
        QTest::newRow("Large Icons") << int(vsIcon) << "i";
        QTest::newRow("Small Icons") << int(vsSmallIcon) << "s";
        QTest::newRow("List (already current)") << int(vsList) << "l";
        QTest::newRow("Report") << int(vsReport) << "r";
    }
    void commandWritesItsLetterEveryTime() {
        QFETCH(int, style);
        QFETCH(QString, letter);
        StrictSettings settings({kViewStyleKey});
        MenuItems menu;
        RecordingView view(menu.items);

        chooseViewStyle(TViewStyle(style), settings, view, menu.items);
        QCOMPARE(settings.values().value(kViewStyleKey), letter);
        chooseViewStyle(TViewStyle(style), settings, view, menu.items);

        const QString write = QStringLiteral("write ") + kViewStyleKey;
        QCOMPARE(settings.log, (QStringList{write, write}));
        QCOMPARE(settings.values().value(kViewStyleKey), letter);
        QCOMPARE(view.styles, (QList<TViewStyle>{TViewStyle(style), TViewStyle(style)}));
        QCOMPARE(RecordingView::marks(menu.items), QString::fromLatin1(marksOf(TViewStyle(style))));
        // The style is applied before the marks move: at the first command List still carried the mark.
        QCOMPARE(view.marksWhenStyled.first(), QStringLiteral("..x."));

        // What a command stores, the next start restores.
        MenuItems next;
        RecordingView restarted(next.items);
        restoreViewStyle(settings, restarted, next.items);
        QCOMPARE(restarted.styles, QList<TViewStyle>{TViewStyle(style)});
    }

    void refusedWritePropagatesAfterStyleAndMarks() {
        StrictSettings settings({kViewStyleKey});
        settings.refusedKey = QStringLiteral("*");
        MenuItems menu;
        RecordingView view(menu.items);

        QVERIFY_THROWS_EXCEPTION(IniWriteError, chooseViewStyle(vsReport, settings, view, menu.items));

        QCOMPARE(view.styles, QList<TViewStyle>{vsReport});
        QCOMPARE(RecordingView::marks(menu.items), QStringLiteral("...x"));
    }
};

QTEST_MAIN(TestViewStyle)
#include "test_view_style.moc"
