// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// A right-click on the file view: over a selected item the item menu, anywhere else on it the bar's
// command menu, with Paste while the clipboard holds files; Paste there copies them into the store.

#include "app/CommandMenu.h"
#include "support/TestBar.h"
#include "support/TestFiles.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QtTest>

namespace {

void putOnClipboard(const QList<QUrl>& urls, const QString& text = {}) {
    auto* data = new QMimeData;
    if (!urls.isEmpty())
        data->setUrls(urls);
    if (!text.isEmpty())
        data->setText(text);
    QGuiApplication::clipboard()->setMimeData(data);
}

QMenu* openPopup() {
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

} // namespace

class TestFileViewPaste final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // where: "empty" (an empty part of the view), "item" (on the file), "text box".
    void rightClick_data() {
        QTest::addColumn<bool>("files");    // the clipboard holds a file (else only text)
        QTest::addColumn<bool>("selected"); // the stored file is selected
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("menu"); // the menu that opens
        QTest::addColumn<bool>("paste");   // the command menu shows Paste
        QTest::newRow("empty shelf part, files: Paste") << true << false << "empty"
                                                        << "pupTray" << true;
        QTest::newRow("empty part beside a selection: command menu") << true << true << "empty"
                                                                     << "pupTray" << true;
        QTest::newRow("empty part, only text: no Paste") << false << false << "empty"
                                                         << "pupTray" << false;
        QTest::newRow("text box, files: no Paste") << true << false << "text box"
                                                   << "pupTray" << false;
        QTest::newRow("selected item: item menu") << true << true << "item"
                                                  << "ShellListView1ItemMenu" << false;
        // The press selects the item first, as in file managers.
        QTest::newRow("unselected item: item menu") << true << false << "item"
                                                    << "ShellListView1ItemMenu" << false;
    }
    void rightClick() {
        QFETCH(bool, files);
        QFETCH(bool, selected);
        QFETCH(QString, where);
        QFETCH(QString, menu);
        QFETCH(bool, paste);
        QTemporaryDir elsewhere;
        const QString source = elsewhere.filePath(QStringLiteral("pasted.txt"));
        QVERIFY(writeFile(source, "from the clipboard"));
        putOnClipboard(files ? QList<QUrl>{QUrl::fromLocalFile(source)} : QList<QUrl>{},
                       QStringLiteral("some text"));
        TestBar b;
        b.start();
        b.edgeForm.menu().keepOpenItem->trigger();
        QVERIFY(QTest::qWaitForWindowExposed(&b.form.window()));
        const QString store = b.dir.filePath(QStringLiteral("lwTemp"));
        QVERIFY(writeFile(store + QStringLiteral("/stored.txt")));
        QListView* list = b.parts.fileView->listView();
        QTRY_COMPARE(b.parts.fileView->listedCount(), 1);
        const QModelIndex item = b.parts.fileView->indexOf(store + QStringLiteral("/stored.txt"));
        if (selected)
            b.parts.fileView->selectionModel()->select(item, QItemSelectionModel::Select);

        QWidget* target = where == QLatin1String("text box")
                              ? static_cast<QWidget*>(b.parts.textBox->viewport())
                              : list->viewport();
        const QPoint at = where == QLatin1String("item") ? list->visualRect(item).center()
                                                         : QPoint(target->width() - 5, target->height() - 5);
        // A right-click as X delivers it: the request on the press, the bar's menu on the release.
        QTest::mousePress(target, Qt::RightButton, {}, at);
        QContextMenuEvent request(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
        QApplication::sendEvent(target, &request);
        QTest::mouseRelease(target, Qt::RightButton, {}, at);
        QTRY_VERIFY(openPopup());
        QMenu* opened = openPopup();
        QCOMPARE(opened->objectName(), menu);
        QAction* pasteItem = b.edgeForm.menu().pasteItem;
        QCOMPARE(pasteItem->isVisible(), paste);
        QCOMPARE(b.edgeForm.menu().separatorBelowPaste->isVisible(), paste);
        if (!paste) {
            opened->close();
            return;
        }
        // The clipboard changes while the menu is open: Paste follows it.
        putOnClipboard({}, QStringLiteral("only text now"));
        QVERIFY(!pasteItem->isVisible());
        putOnClipboard({QUrl::fromLocalFile(source)});
        QVERIFY(pasteItem->isVisible());
        QTest::mouseClick(opened, Qt::LeftButton, {}, opened->actionGeometry(pasteItem).center());
        QTRY_COMPARE(readFile(store + QStringLiteral("/pasted.txt")), QByteArray("from the clipboard"));
        QTRY_VERIFY(b.parts.fileView->listedNames().contains(QStringLiteral("pasted.txt")));
        // Opened again from elsewhere (the tray does so directly), the menu has no Paste.
        b.edgeForm.menu().popupMenu->popup(QPoint(10, 10));
        QTRY_VERIFY(b.edgeForm.menu().popupMenu->isVisible());
        QVERIFY(!pasteItem->isVisible());
        b.edgeForm.menu().popupMenu->close();
    }
};

QTEST_MAIN(TestFileViewPaste)
#include "test_file_view_paste.moc"
