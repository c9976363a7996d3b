// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "fileview/ShellListView.h"
#include "framework/Application.h"
#include "framework/UserFeedback.h"

#include "copying/StoreCopier.h"
#include "listing/StoreFolderModel.h"
#include "support/RecordingFeedback.h"
#include "support/TestFiles.h"
#include <QClipboard>
#include <QDeadlineTimer>
#include <QDrag>
#include <QFileIconProvider>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QProxyStyle>
#include <QScopeGuard>
#include <QSemaphore>
#include <QTimer>
#include <QTreeView>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <utility>

// Drives ShellListView on real temporary folders: listing, opening, renaming, copying, pasting,
// trashing and dragging files, and how the views lay out when the folder changes. Most tests build
// a Fixture, which holds the folder, the view in a parent panel, a copier, and a launcher that
// records calls instead of starting anything. They then send Qt events or change files on disk,
// and wait with the QTRY macros because the listing catches up through the event loop. The
// clipboard and the XDG_DATA_HOME set in initTestCase are shared by the whole run, so a test that
// pastes first puts its own data on the clipboard.
Q_DECLARE_METATYPE(LaunchAnswer)

namespace {

// What would have been launched, and what asked, instead of launching or asking.
class RecordingLauncher final : public ItemLauncher {
public:
    // Launches and questions go into one list, so a comparison also checks that the question came
    // before the launch.
    QStringList calls;
    // Stays set until the test takes it out; empty means that nothing was asked.
    std::function<void(LaunchAnswer)> answer; // of the last question
    void runProgram(const QString& program, const QString& workingDir) override {
        calls << QStringLiteral("run %1 in %2").arg(program, workingDir);
    }
    void launchDesktopEntry(const QString& path, const QString& workingDir) override {
        calls << QStringLiteral("launch %1 in %2").arg(path, workingDir);
    }
    void openDocument(const QString& path, const QString& workingDir) override {
        calls << QStringLiteral("open %1 in %2").arg(path, workingDir);
    }
    // Returns without answering, as a dialog that is still open would. The test plays the user
    // later by calling the stored function.
    void ask(const QString& path, LaunchKind, std::function<void(LaunchAnswer)> answered) override {
        calls << QStringLiteral("ask ") + path;
        answer = std::move(answered);
    }
};

// The first bytes of an ELF program.
const QByteArray kElf("\x7f"
                      "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0",
                      16);

// The inner panel: counts the right-clicks that the view leaves to it.
class ParentPanel final : public QWidget {
public:
    int contextMenus = 0;

protected:
    // Qt passes a context menu event on to the parent when the child ignores it, so what arrives
    // here is what the view declined. Accepting it ends the journey.
    void contextMenuEvent(QContextMenuEvent* event) override {
        ++contextMenus;
        event->accept();
    }
};

// A store folder and a view on it, shown.
struct Fixture {
    // Members are destroyed in reverse order: the panel takes the view with it before the copier
    // that the view's paste uses, and the folder is deleted last. Keep the folder and the copier
    // above the panel.
    QTemporaryDir dir;
    StoreCopier copier;
    ParentPanel panel;
    // The panel owns the view as its Qt parent; nothing here deletes it.
    ShellListView* view = new ShellListView(&panel);
    RecordingLauncher launcher;

    // The files exist before setRoot(), so they belong to the first listing. Tests still have to
    // wait for that listing before they ask for indexes.
    explicit Fixture(const QStringList& files) {
        for (const QString& name : files)
            writeFile(dir.filePath(name));
        view->setLauncher(&launcher);
        // The function refers to this fixture's copier, so the view must not outlive the fixture.
        view->setCopyIn([&](const QList<CopyRequest>& copies) { copier.enqueue(copies); });
        panel.resize(400, 300);
        view->resize(400, 300);
        view->setRoot(dir.path());
        panel.show();
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    QModelIndex indexOf(const QString& name) const { return view->indexOf(path(name)); }
    // Replaces the selection, adding the names one by one as whole rows so that it holds for the
    // report's columns too. The current item is not moved; a test that depends on it sets it
    // separately.
    void select(const QStringList& names) const {
        view->selectionModel()->clearSelection();
        for (const QString& name : names)
            view->selectionModel()->select(indexOf(name),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
};

// The view that shows the files in a style (the report is made on first use).
QAbstractItemView* shownView(ShellListView& view) {
    return view.viewStyle() == vsReport ? static_cast<QAbstractItemView*>(view.reportView())
                                        : static_cast<QAbstractItemView*>(view.listView());
}

// Pixels of the view's rows as its viewport paints them now, without laying out first: a view whose
// layout is pending paints no rows.
int rowPixels(QAbstractItemView& view) {
    // Grabbing the viewport paints it at once, without a turn of the event loop in which a pending
    // layout could finish.
    const QImage image = view.viewport()->grab().toImage();
    const QRgb base = view.viewport()->palette().color(QPalette::Base).rgb();
    // Whatever differs from the base colour counts, be it text, icon or highlight. The number
    // means something only against zero or against another count of the same view.
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += image.pixel(x, y) != base ? 1 : 0;
    return ink;
}

// Counts what the views ask each cell's size of.
class SizeCountingStyle final : public QProxyStyle {
public:
    // Mutable because the style function that counts is const.
    mutable int cellSizes = 0;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override {
        // The standard item delegate asks the style for this type when it works out a cell's size
        // hint, so one call stands for one cell measured.
        if (type == CT_ItemViewItem)
            ++cellSizes;
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    }
};

// Names are padded to four digits, f0000 onwards, so a test knows where a new name lands: f0010x
// comes right after f0010.
QStringList numberedFiles(int count) {
    QStringList files;
    for (int i = 0; i < count; ++i)
        files << QStringLiteral("f%1").arg(i, 4, 10, QLatin1Char('0'));
    return files;
}

// Each view style with its name, for tables.
const QList<std::pair<const char*, TViewStyle>> kStyles = {
    {"list", vsList}, {"small icons", vsSmallIcon}, {"large icons", vsIcon}, {"report", vsReport}};

} // namespace

Q_DECLARE_METATYPE(TViewStyle)

class TestShellListView final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once before the other tests, so the variable is set before anything is trashed. On
    // Linux the home trash is the folder Trash below XDG_DATA_HOME, which
    // moveToTrashKeepsTheFile() reads back.
    void initTestCase() {
        // Keep the trash of the trash test out of the user's own.
        QVERIFY(m_home.isValid());
        QVERIFY(QDir(m_home.path()).mkdir(QStringLiteral("data")));
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_home.filePath(QStringLiteral("data"))));
    }

    // Natural order compares runs of digits as numbers and ignores case: file2, file3, file10,
    // with Alpha before beta. Folders stand among the files by name (file3 is one), and names that
    // begin with a dot are left out.
    void listsFilesAndFoldersInNaturalOrder() {
        Fixture f({QStringLiteral("file10.txt"), QStringLiteral("file2.txt"), QStringLiteral("File1.txt"),
                   QStringLiteral("beta"), QStringLiteral("Alpha"), QStringLiteral(".hidden")});
        QVERIFY(QDir(f.dir.path()).mkdir(QStringLiteral("folder.txt")));
        QVERIFY(QDir(f.dir.path()).mkdir(QStringLiteral(".hiddenFolder")));
        QVERIFY(QDir(f.dir.path()).mkdir(QStringLiteral("file3")));
        QTRY_COMPARE(f.view->listedNames(), (QStringList{"Alpha", "beta", "File1.txt", "file2.txt", "file3",
                                                         "file10.txt", "folder.txt"}));
        // A folder shows the folder icon, not the one of the files its name looks like.
        const auto iconOf = [&f](const char* name) {
            // Icons have no comparison of their own, so both are rendered at 16 px and compared as
            // images.
            return f.indexOf(QString::fromLatin1(name))
                .data(Qt::DecorationRole)
                .value<QIcon>()
                .pixmap(16)
                .toImage();
        };
        const QImage folderIcon = QFileIconProvider().icon(QFileIconProvider::Folder).pixmap(16).toImage();
        QCOMPARE(iconOf("folder.txt"), folderIcon);
        QVERIFY(iconOf("file2.txt") != folderIcon);
    }

    // Names appearing, changing and vanishing in the folder reach the view with nobody asking.
    void followsChangesMadeByOthers() {
        Fixture f({QStringLiteral("a.txt")});
        QTRY_COMPARE(f.view->listedNames(), QStringList{"a.txt"});

        QVERIFY(writeFile(f.path(QStringLiteral("file9"))));
        QTRY_COMPARE(f.view->listedNames(), (QStringList{"a.txt", "file9"}));

        // The renamed file moves behind file9, since 10 is greater than 9; a plain text sort would
        // put file10 first.
        QVERIFY(QFile::rename(f.path(QStringLiteral("a.txt")), f.path(QStringLiteral("file10"))));
        QTRY_COMPARE(f.view->listedNames(), (QStringList{"file9", "file10"}));

        // A subfolder shows up too, and goes when it is removed.
        QVERIFY(QDir(f.dir.path()).mkdir(QStringLiteral("sub")));
        QVERIFY(writeFile(f.path(QStringLiteral("z"))));
        QTRY_COMPARE(f.view->listedNames(), (QStringList{"file9", "file10", "sub", "z"}));

        QVERIFY(QFile::remove(f.path(QStringLiteral("file9"))));
        QVERIFY(QDir(f.dir.path()).rmdir(QStringLiteral("sub")));
        QTRY_COMPARE(f.view->listedNames(), (QStringList{"file10", "z"}));
    }

    // The column "reported" says whether an error box must appear. An empty or unchanged name must
    // leave the file alone without one.
    void rename_data() {
        QTest::addColumn<QString>("newName");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<bool>("reported");
        const QStringList unchanged{"a.txt", "b.txt"};
        QTest::newRow("free name") << "c.txt" << QStringList{"b.txt", "c.txt"} << false;
        QTest::newRow("name of another file") << "b.txt" << unchanged << true;
        QTest::newRow("contains a separator") << "sub/c.txt" << unchanged << true;
        // A change of mind and no change at all are not failures.
        QTest::newRow("emptied") << "" << unchanged << false;
        QTest::newRow("own name") << "a.txt" << unchanged << false;
    }
    void rename() {
        QFETCH(QString, newName);
        QFETCH(QStringList, listed);
        QFETCH(bool, reported);
        RecordingFeedback feedback;
        // The view's failure report goes through the application object to this feedback, which
        // records the boxes instead of showing them.
        Application app(feedback);
        app.setTitle(QStringLiteral("Ledgewin"));
        Fixture f({QStringLiteral("a.txt"), QStringLiteral("b.txt")});
        // The content shows whether a refused rename onto b.txt has overwritten it; the name alone
        // would look right either way.
        QVERIFY(writeFile(f.path(QStringLiteral("b.txt")), "keep me"));
        QTRY_COMPARE(f.view->listedNames(), (QStringList{"a.txt", "b.txt"}));

        renameInPlace(f, QStringLiteral("a.txt"), newName);

        QTRY_COMPARE(f.view->listedNames(), listed);
        // Compares the disk with the expected listing, so a rename that changed only what the view
        // shows would fail.
        QCOMPARE(QFileInfo::exists(f.path(QStringLiteral("a.txt"))),
                 listed.contains(QStringLiteral("a.txt")));
        QCOMPARE(readFile(f.path(QStringLiteral("b.txt"))), QByteArray("keep me"));
        if (reported) {
            // The box comes on a later turn of the event loop, so its arrival is waited for before
            // it is read.
            QTRY_COMPARE(feedback.boxes.size(), size_t(1));
            QCOMPARE(feedback.boxes[0].caption, QStringLiteral("Ledgewin"));
            QCOMPARE(feedback.boxes[0].text, QStringLiteral("Rename to %1 failed.").arg(newName));
            QCOMPARE(feedback.boxes[0].icon, MessageIcon::Error);
        } else {
            // A report would be posted for the next turn of the event loop: let one go by first.
            bool turned = false;
            QTimer::singleShot(0, [&turned] { turned = true; });
            QTRY_VERIFY(turned);
            QVERIFY(feedback.boxes.empty());
        }
    }

    void refusedRenameWithoutPermission() {
        // Some accounts, such as root on Linux, can write to a folder whatever its mode bits say;
        // the rename would then succeed.
        if (!folderPermissionsBind())
            QSKIP("permissions do not keep this process out of a folder");
        RecordingFeedback feedback;
        Application app(feedback);
        Fixture f({QStringLiteral("a.txt")});
        QTRY_COMPARE(f.view->listedNames(), QStringList{"a.txt"});
        // Renaming needs write permission on the folder, not on the file. Read and execute remain,
        // so the folder can still be listed and entered.
        QVERIFY(QFile::setPermissions(f.dir.path(), QFile::ReadOwner | QFile::ExeOwner));
        renameInPlace(f, QStringLiteral("a.txt"), QStringLiteral("b.txt"));
        QTRY_COMPARE(feedback.boxes.size(), size_t(1));
        QCOMPARE(feedback.boxes[0].text, QStringLiteral("Rename to b.txt failed."));
        // Write permission has to be back before the fixture ends, because QTemporaryDir must
        // delete a.txt from this folder.
        QVERIFY(QFile::setPermissions(f.dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QVERIFY(QFileInfo::exists(f.path(QStringLiteral("a.txt"))));
    }

    // %1 in the calls: the store folder. answer: the user's answer to a question, if one comes; again:
    // what a second open does after it (a launcher trusted once asks no more).
    void opensWithDefaultAction_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("executable");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<LaunchAnswer>("answer");
        QTest::addColumn<QString>("again");
        const QByteArray script("#!/bin/sh\ntrue\n");
        const QByteArray launcher("[Desktop Entry]\nType=Application\nName=App\nExec=true\n");
        // Recognised as a program by its ELF header together with the executable bit, so it runs
        // without a question.
        QTest::newRow("program runs in the store folder")
            << "tool" << kElf << true << QStringList{"run %1/tool in %1"} << LaunchAnswer::Cancel
            << "run %1/tool in %1";
        // Run is not remembered for a script: the second open asks again, unlike for the launcher
        // further down.
        QTest::newRow("executable script asks, Run runs it")
            << "go.sh" << script << true << QStringList{"ask %1/go.sh", "run %1/go.sh in %1"}
            << LaunchAnswer::Run << "ask %1/go.sh";
        QTest::newRow("executable script asks, Open opens it")
            << "go.sh" << script << true << QStringList{"ask %1/go.sh", "open %1/go.sh in %1"}
            << LaunchAnswer::Open << "ask %1/go.sh";
        QTest::newRow("executable text without #! asks too")
            << "go" << QByteArray("echo hi\n") << true << QStringList{"ask %1/go"} << LaunchAnswer::Cancel
            << "ask %1/go";
        QTest::newRow("script without the executable bit is a document")
            << "go.sh" << script << false << QStringList{"open %1/go.sh in %1"} << LaunchAnswer::Cancel
            << "open %1/go.sh in %1";
        // The executable bit is what makes a launcher trusted; the row below has the same content
        // without it.
        QTest::newRow("trusted launcher runs at once")
            << "app.desktop" << launcher << true << QStringList{"launch %1/app.desktop in %1"}
            << LaunchAnswer::Cancel << "launch %1/app.desktop in %1";
        // After Run the second open launches without asking, so the answer has to leave a lasting
        // trust behind.
        QTest::newRow("untrusted launcher asks, Run trusts it once")
            << "app.desktop" << launcher << false
            << QStringList{"ask %1/app.desktop", "launch %1/app.desktop in %1"} << LaunchAnswer::Run
            << "launch %1/app.desktop in %1";
        QTest::newRow("untrusted launcher, Cancel does nothing and asks again")
            << "app.desktop" << launcher << false << QStringList{"ask %1/app.desktop"} << LaunchAnswer::Cancel
            << "ask %1/app.desktop";
        QTest::newRow("untrusted launcher, Open opens it as text")
            << "app.desktop" << launcher << false
            << QStringList{"ask %1/app.desktop", "open %1/app.desktop in %1"} << LaunchAnswer::Open
            << "ask %1/app.desktop";
        QTest::newRow("document") << "notes.txt" << QByteArray("notes") << false
                                  << QStringList{"open %1/notes.txt in %1"} << LaunchAnswer::Cancel
                                  << "open %1/notes.txt in %1";
    }
    void opensWithDefaultAction() {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(bool, executable);
        QFETCH(QStringList, calls);
        QFETCH(LaunchAnswer, answer);
        QFETCH(QString, again);
        // This second file sorts after each name in the table. That makes the tested item the
        // first of the two when Enter is pressed below.
        Fixture f({QStringLiteral("zzz.txt")});
        QVERIFY(writeFile(f.path(name), content));
        QVERIFY(
            QFile::setPermissions(f.path(name), QFile::ReadOwner | QFile::WriteOwner |
                                                    (executable ? QFile::ExeOwner : QFile::Permissions())));
        // The clicks need the item's rectangle, which is reliable only once the window is shown
        // and laid out.
        QVERIFY(QTest::qWaitForWindowExposed(&f.panel));
        QTRY_COMPARE(f.view->listedNames().size(), 2);
        for (QString& call : calls)
            call = call.arg(f.dir.path());
        again = again.arg(f.dir.path());
        if (QDir::separator() == QLatin1Char('\\')) {
            // Windows has no executable bit and no launchers of its own: the shell opens each item by
            // its type, in the store folder from a double click, in no folder named from Enter.
            const QString item = QDir::toNativeSeparators(f.path(name));
            calls = QStringList{
                QStringLiteral("open %1 in %2").arg(item, QDir::toNativeSeparators(f.dir.path()))};
            // Ends in a blank because the recorder writes an empty working folder after "in".
            again = QStringLiteral("open %1 in ").arg(item);
        }

        QListView* list = f.view->listView();
        // What a real double click delivers; QTest::mouseDClick alone sends only the second press.
        const QPoint at = list->visualRect(f.indexOf(name)).center();
        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
        // The stored answer is emptied before it is called, so it is used once and cannot be
        // mistaken for one from the next open.
        if (f.launcher.answer)
            std::exchange(f.launcher.answer, nullptr)(answer);
        QCOMPARE(f.launcher.calls, calls);

        // Enter opens the first of several selected items.
        f.launcher.calls.clear();
        // zzz.txt is selected first on purpose: Enter must go by the order in the view, not by the
        // order of selecting.
        f.select({QStringLiteral("zzz.txt"), name});
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(f.launcher.calls, QStringList{again});
    }

    void rightClickMenuOnlyOverASelectedItem() {
        Fixture f({QStringLiteral("a.txt")});
        QVERIFY(QTest::qWaitForWindowExposed(&f.panel));
        QTRY_COMPARE(f.view->listedNames(), QStringList{"a.txt"});
        QWidget* viewport = f.view->listView()->viewport();
        // Near the bottom right corner of the 400 x 300 view, far from the single item at the top
        // left.
        const QPoint empty(390, 290);

        // The event is built and sent directly, because a simulated mouse press on a widget does
        // not bring a context menu event with it.
        QContextMenuEvent nothingSelected(QContextMenuEvent::Mouse, empty, viewport->mapToGlobal(empty));
        QApplication::sendEvent(viewport, &nothingSelected);
        QCOMPARE(f.panel.contextMenus, 1);
        QVERIFY(!QApplication::activePopupWidget());

        // Beside a selection, an empty part of the view is still the bar's.
        f.select({QStringLiteral("a.txt")});
        QContextMenuEvent besideSelection(QContextMenuEvent::Mouse, empty, viewport->mapToGlobal(empty));
        QApplication::sendEvent(viewport, &besideSelection);
        QCOMPARE(f.panel.contextMenus, 2);
        QVERIFY(!QApplication::activePopupWidget());

        const QPoint item = f.view->listView()->visualRect(f.indexOf(QStringLiteral("a.txt"))).center();
        QContextMenuEvent onItem(QContextMenuEvent::Mouse, item, viewport->mapToGlobal(item));
        QApplication::sendEvent(viewport, &onItem);
        // Still 2: over a selected item the view handles the click itself and the panel hears
        // nothing.
        QCOMPARE(f.panel.contextMenus, 2);
        // sendEvent() has returned while the menu is open, so the menu must be shown without
        // blocking. One run in its own loop would hang the test here.
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QStringList texts;
        for (const QAction* a : menu->actions()) {
            // The ampersands only mark keyboard shortcuts and are removed before the comparison.
            if (!a->isSeparator())
                texts << a->text().remove(QLatin1Char('&'));
        }
        QCOMPARE(texts, (QStringList{"Open", "Rename", "Copy", "Paste", "Move to Trash"}));
        menu->close();
    }

    void copyThenPasteAddsCopiesAndReplacesNothing() {
        Fixture f({QStringLiteral("a.txt"), QStringLiteral("b.txt")});
        QTRY_COMPARE(f.view->listedNames().size(), 2);
        // Selected in the order b, a; the clipboard must still hold them in the order of the view.
        f.select({QStringLiteral("b.txt"), QStringLiteral("a.txt")});
        f.view->copySelected();
        const QList<QUrl> urls = QGuiApplication::clipboard()->mimeData()->urls();
        QCOMPARE(urls, (QList<QUrl>{QUrl::fromLocalFile(f.path(QStringLiteral("a.txt"))),
                                    QUrl::fromLocalFile(f.path(QStringLiteral("b.txt")))}));
        // GTK file managers paste only from their own list, which must say "copy".
        const QByteArray copied =
            QGuiApplication::clipboard()->mimeData()->data(QStringLiteral("x-special/gnome-copied-files"));
        // One line for the action and one per file, with no line break after the last.
        QCOMPARE(copied, "copy\n" + urls.at(0).toEncoded() + '\n' + urls.at(1).toEncoded());

        // Written after the copy: the clipboard holds the file's address, not its content, so the
        // paste must deliver the new text.
        QVERIFY(writeFile(f.path(QStringLiteral("a.txt")), "original"));
        f.view->pasteIntoRoot();
        // "a (2).txt" sorts before "a.txt", hence this order. Existing names are kept and the
        // copies take the next free ones.
        QTRY_COMPARE(f.view->listedNames(), (QStringList{"a (2).txt", "a.txt", "b (2).txt", "b.txt"}));
        QCOMPARE(readFile(f.path(QStringLiteral("a (2).txt"))), QByteArray("original"));
        QCOMPARE(readFile(f.path(QStringLiteral("a.txt"))), QByteArray("original"));

        // Files and folders from elsewhere come in under their own names, a folder as its whole tree.
        QTemporaryDir other;
        QVERIFY(writeFile(other.filePath(QStringLiteral("c.txt")), "from elsewhere"));
        QVERIFY(QDir(other.path()).mkpath(QStringLiteral("tree/inner")));
        QVERIFY(writeFile(other.filePath(QStringLiteral("tree/inner/deep.txt")), "deep"));
        auto* data = new QMimeData;
        data->setUrls({QUrl::fromLocalFile(other.filePath(QStringLiteral("c.txt"))),
                       QUrl::fromLocalFile(other.filePath(QStringLiteral("tree")))});
        // The clipboard takes ownership of the data, so it is not deleted here.
        QGuiApplication::clipboard()->setMimeData(data);
        f.view->pasteIntoRoot();
        QTRY_VERIFY(f.view->listedNames().contains(QStringLiteral("tree")));
        QTRY_VERIFY(f.view->listedNames().contains(QStringLiteral("c.txt")));
        QCOMPARE(readFile(f.path(QStringLiteral("c.txt"))), QByteArray("from elsewhere"));
        // A folder can appear in the listing while its tree is still being filled, so the deep
        // file is waited for.
        QTRY_COMPARE(readFile(f.path(QStringLiteral("tree/inner/deep.txt"))), QByteArray("deep"));
    }

    // The keys copy the selected items as files (not the current name as text) and paste the
    // clipboard's files, also into an empty shelf, in the list and in the report.
    void keysCopyAndPasteTheItems_data() {
        QTest::addColumn<QKeySequence>("keys");
        QTest::addColumn<bool>("copies");
        QTest::addColumn<TViewStyle>("style");
        QTest::newRow("Ctrl+C") << QKeySequence(Qt::CTRL | Qt::Key_C) << true << vsList;
        QTest::newRow("Ctrl+Insert, report") << QKeySequence(Qt::CTRL | Qt::Key_Insert) << true << vsReport;
        QTest::newRow("Ctrl+V") << QKeySequence(Qt::CTRL | Qt::Key_V) << false << vsList;
        QTest::newRow("Shift+Insert, report")
            << QKeySequence(Qt::SHIFT | Qt::Key_Insert) << false << vsReport;
    }
    void keysCopyAndPasteTheItems() {
        QFETCH(QKeySequence, keys);
        QFETCH(bool, copies);
        QFETCH(TViewStyle, style);
        QTemporaryDir other;
        QVERIFY(writeFile(other.filePath(QStringLiteral("from elsewhere.txt")), "pasted"));
        auto* data = new QMimeData;
        data->setUrls({QUrl::fromLocalFile(other.filePath(QStringLiteral("from elsewhere.txt")))});
        // Set in the copy rows too: the keys must then replace this file on the clipboard, so a
        // copy that did nothing would fail.
        QGuiApplication::clipboard()->setMimeData(data);
        // The paste rows start without files, to cover an empty place to paste into; only the
        // folder box, made next, is there.
        Fixture f(copies ? QStringList{QStringLiteral("a.txt"), QStringLiteral("b.txt")} : QStringList{});
        QVERIFY(QDir(f.dir.path()).mkdir(QStringLiteral("box")));
        f.view->setViewStyle(style);
        QTRY_COMPARE(f.view->listedCount(), copies ? 3 : 1);
        QAbstractItemView* view = shownView(*f.view);
        if (copies) {
            f.select({QStringLiteral("box"), QStringLiteral("b.txt")});
            // b.txt becomes the current item without touching the selection. Qt's item views by
            // themselves answer the copy key by putting the current item's text on the clipboard,
            // and this would show it.
            view->selectionModel()->setCurrentIndex(f.indexOf(QStringLiteral("b.txt")),
                                                    QItemSelectionModel::NoUpdate);
        }
        // The keys go to the inner list or report, which has the focus in real use, not to the
        // ShellListView around it.
        QTest::keySequence(view, keys);
        if (copies) {
            const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
            QCOMPARE(copied->urls(), (QList<QUrl>{QUrl::fromLocalFile(f.path(QStringLiteral("b.txt"))),
                                                  QUrl::fromLocalFile(f.path(QStringLiteral("box")))}));
            QVERIFY(copied->hasFormat(QStringLiteral("x-special/gnome-copied-files")));
        } else {
            QTRY_COMPARE(readFile(f.path(QStringLiteral("from elsewhere.txt"))), QByteArray("pasted"));
            QTRY_COMPARE(f.view->listedNames(), (QStringList{"box", "from elsewhere.txt"}));
        }
    }

    // Paste hands the files to the copier and returns: the copy runs on the copier's thread, with its
    // busy state (the bar stays open, the progress bar shows) and its outcome for the title line.
    void pasteRunsOnTheCopier() {
        QTemporaryDir dir;
        QTemporaryDir other;
        QVERIFY(writeFile(dir.filePath(QStringLiteral("a.txt")), "stored"));
        QVERIFY(writeFile(other.filePath(QStringLiteral("a.txt")), "pasted"));
        // Together they hold the copy at a known point: "started" tells the test that the worker
        // has entered the copy, and "release" keeps it there until the test has looked around.
        // Both are declared before the copier, so they outlive its worker.
        QSemaphore started;
        QSemaphore release;
        StoreCopier copier(
            [&](const CopyRequest& request, const CopyProgress& progress, const std::atomic_bool* cancel) {
                started.release();
                release.acquire();
                return copyIntoFolder(request, progress, cancel);
            },
            nullptr);
        // A failed check returns at once: the worker must not be left waiting, the copier's end waits for it.
        const auto releaseWorker = qScopeGuard([&] { release.release(); });
        ParentPanel panel;
        auto* view = new ShellListView(&panel);
        view->setCopyIn([&](const QList<CopyRequest>& copies) { copier.enqueue(copies); });
        view->setRoot(dir.path());
        QSignalSpy finished(&copier, &StoreCopier::copyFinished);
        auto* data = new QMimeData;
        data->setUrls({QUrl::fromLocalFile(other.filePath(QStringLiteral("a.txt")))});
        QGuiApplication::clipboard()->setMimeData(data);

        view->pasteIntoRoot();
        // Busy must hold as soon as the paste returns, with no turn of the event loop in between.
        QVERIFY(copier.busy());
        QVERIFY(started.tryAcquire(1, 5000));
        // The worker is inside the copy but held, so the folder must still be as it was. A copy
        // made within the paste call itself would already show here, or hang on the semaphore.
        QCOMPARE(folderEntries(dir.path()), QStringList{"a.txt"});
        // One permit lets the one copy go on. The guard above adds a second at the end, which
        // nobody waits for by then.
        release.release();
        QVERIFY(finished.wait(5000));
        const auto outcome = finished.at(0).at(0).value<CopyOutcome>();
        QVERIFY2(outcome.copied(), qPrintable(outcome.reason));
        // The name a.txt is taken in the folder; this request setting is what makes the copy "a
        // (2).txt" instead of a refusal or a replacement.
        QCOMPARE(outcome.request.whenTaken, CopyRequest::WhenTaken::NextFreeName);
        QVERIFY(!copier.busy());
        QCOMPARE(folderEntries(dir.path()), (QStringList{"a (2).txt", "a.txt"}));
        QCOMPARE(readFile(dir.filePath(QStringLiteral("a (2).txt"))), QByteArray("pasted"));
        QCOMPARE(readFile(dir.filePath(QStringLiteral("a.txt"))), QByteArray("stored"));
    }

    void moveToTrashKeepsTheFile() {
        Fixture f({QStringLiteral("a.txt"), QStringLiteral("b.txt")});
        QVERIFY(writeFile(f.path(QStringLiteral("a.txt")), "worth keeping"));
        QVERIFY(QDir(f.dir.path()).mkdir(QStringLiteral("box")));
        QVERIFY(writeFile(f.path(QStringLiteral("box/inside.txt")), "kept inside"));
        QTRY_COMPARE(f.view->listedNames().size(), 3);
        // One file and one folder with content, so both kinds are covered in one call.
        f.select({QStringLiteral("a.txt"), QStringLiteral("box")});
        f.view->trashSelected();
        QTRY_COMPARE(f.view->listedNames(), QStringList{"b.txt"});
        if (runsUnderWine())
            QSKIP("Wine's Recycle Bin is the trash of the Linux user it started as, not this test's");
        // The desktop trash keeps the items themselves in its "files" folder. The names are
        // unchanged because this trash starts out empty.
        const QString trashed = m_home.filePath(QStringLiteral("data/Trash/files/"));
        QCOMPARE(readFile(trashed + QStringLiteral("a.txt")), QByteArray("worth keeping"));
        QCOMPARE(readFile(trashed + QStringLiteral("box/inside.txt")), QByteArray("kept inside"));
    }

    // The report's view is made on first use; whoever waits for it is told once, also when it comes
    // later than the wish.
    void reportViewMadeOnFirstUse() {
        Fixture f({QStringLiteral("a.txt")});
        QVERIFY(f.view->findChildren<QTreeView*>().isEmpty());
        QList<QTreeView*> toldEarly, toldLate;
        // Asked before there is a report: the function is kept and must not run yet.
        f.view->whenReportMade([&](QTreeView& report) { toldEarly.append(&report); });
        QVERIFY(toldEarly.isEmpty());
        f.view->setViewStyle(vsReport);
        QCOMPARE(f.view->findChildren<QTreeView*>().size(), 1);
        // Compared without a wait, so the call must come from within setViewStyle().
        QCOMPARE(toldEarly, QList<QTreeView*>{f.view->reportView()});
        // The report exists by now, so the function must run at once, and the earlier one must not
        // run a second time.
        f.view->whenReportMade([&](QTreeView& report) { toldLate.append(&report); });
        QCOMPARE(toldLate, QList<QTreeView*>{f.view->reportView()});
        QCOMPARE(toldEarly.size(), 1);
    }

    void viewStylesShareOneSelection() {
        Fixture f({QStringLiteral("a.txt"), QStringLiteral("b.txt")});
        QTRY_COMPARE(f.view->listedNames().size(), 2);
        // Selected before the report is first asked for, so the new view has to take over the
        // existing selection.
        f.select({QStringLiteral("b.txt")});
        QListView* list = f.view->listView();
        QTreeView* report = f.view->reportView();

        f.view->setViewStyle(vsReport);
        QCOMPARE(f.view->currentWidget(), report);
        // The store is shown as a flat list, without branches to open.
        QVERIFY(!report->rootIsDecorated());
        QStringList columns;
        for (int c = 0; c < report->header()->count(); ++c)
            columns << f.view->model()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(columns, (QStringList{"Name", "Size", "Type", "Date Modified"}));
        QCOMPARE(report->selectionModel()->selectedRows(),
                 QModelIndexList{f.indexOf(QStringLiteral("b.txt"))});

        f.view->setViewStyle(vsList);
        QCOMPARE(f.view->currentWidget(), list);
        // The list style fills columns from top to bottom and wraps to the next; small icons,
        // below, fill rows from left to right.
        QCOMPARE(list->flow(), QListView::TopToBottom);
        QVERIFY(list->isWrapping());
        f.view->setViewStyle(vsIcon);
        QCOMPARE(list->viewMode(), QListView::IconMode);
        QVERIFY(list->iconSize().width() > 16);
        f.view->setViewStyle(vsSmallIcon);
        QCOMPARE(list->viewMode(), QListView::ListMode);
        QCOMPARE(list->flow(), QListView::LeftToRight);
        QCOMPARE(list->iconSize(), QSize(16, 16));
        // The selection has gone through each style and back and is still the same row.
        QCOMPARE(list->selectionModel()->selectedRows(), QModelIndexList{f.indexOf(QStringLiteral("b.txt"))});
    }

    void dragOutCarriesTheSelectedFiles_data() {
        QTest::addColumn<TViewStyle>("style");
        QTest::addColumn<QStringList>("selected");
        const QStringList one{"b c.txt"};
        // One name has a blank, which must come through the file URLs intact.
        const QStringList two{"a.txt", "b c.txt"};
        QTest::newRow("large icons, one") << vsIcon << one;
        QTest::newRow("small icons, two") << vsSmallIcon << two;
        QTest::newRow("list, one") << vsList << one;
        QTest::newRow("list, two") << vsList << two;
        QTest::newRow("report, two") << vsReport << two;
        QTest::newRow("list, a file and a folder") << vsList << QStringList{"a.txt", "box"};
    }

    // A press on a selected item and a move beyond the drag distance start a drag of every selected
    // file, as copy (the default) or link, never move; the files stay.
    void dragOutCarriesTheSelectedFiles() {
        QFETCH(TViewStyle, style);
        QFETCH(QStringList, selected);
        Fixture f({QStringLiteral("a.txt"), QStringLiteral("b c.txt"), QStringLiteral("d.txt")});
        QVERIFY(QDir(f.dir.path()).mkdir(QStringLiteral("box")));
        QTRY_COMPARE(f.view->listedNames().size(), 4);
        f.view->setViewStyle(style);
        QVERIFY(QTest::qWaitForWindowExposed(&f.panel));
        f.select(selected);
        auto* view = qobject_cast<QAbstractItemView*>(f.view->currentWidget());
        QWidget* viewport = view->viewport();
        // The press falls on an item that is already selected. With several selected it must not
        // reduce the selection to that one item before the drag begins.
        const QPoint start = view->visualRect(f.indexOf(selected.last())).center();

        QList<QUrl> urls;
        Qt::DropActions actions;
        Qt::DropAction defaultAction = Qt::IgnoreAction;
        bool busy = false;
        // Takes the place of the real drag, which would block in a loop of its own until a drop.
        // The URLs are copied here, while the drag object is known to exist.
        f.view->setDragRunner([&](QDrag& drag, Qt::DropActions offered, Qt::DropAction preferred) {
            // Read during the drag, as the state must be over again once the runner returns.
            busy = f.view->draggingOut();
            urls = drag.mimeData()->urls();
            actions = offered;
            defaultAction = preferred;
            return Qt::CopyAction;
        });
        QTest::mousePress(viewport, Qt::LeftButton, {}, start);
        // Moves in small steps, as a hand does, to twice the distance at which Qt takes a movement
        // for a drag.
        for (int step = 1; step <= 2 * QApplication::startDragDistance(); ++step)
            QTest::mouseMove(viewport, start + QPoint(step, step));
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, start + QPoint(40, 40));

        QVERIFY2(busy, "no drag started, or it did not count as activity");
        QList<QUrl> expected;
        for (const QString& name : selected)
            expected << QUrl::fromLocalFile(f.path(name));
        QCOMPARE(urls, expected);
        // Move is not among the offered actions, so a target cannot accept the files as moved and
        // have the originals removed.
        QCOMPARE(actions, Qt::CopyAction | Qt::LinkAction);
        QCOMPARE(defaultAction, Qt::CopyAction);
        QVERIFY(!f.view->draggingOut());
        for (const QString& name : selected)
            QVERIFY(QFile::exists(f.path(name)));
    }

    // A press on an item that is already selected and a move past the drag distance is a drag, never
    // a rename; a slow second click without movement renames.
    void secondPressOnASelectedItem_data() {
        // Each row starts with a click that selects b.txt. What follows differs: a press that
        // moves, the same after another slow click, or a press that stays still.
        QTest::addColumn<TViewStyle>("style");
        QTest::addColumn<bool>("moves");
        QTest::addColumn<bool>("clickedBefore"); // a slow click on the selected item came just before
        QTest::newRow("list, moved: drags") << vsList << true << false;
        QTest::newRow("report, moved: drags") << vsReport << true << false;
        QTest::newRow("list, moved after a slow click: drags") << vsList << true << true;
        QTest::newRow("report, moved after a slow click: drags") << vsReport << true << true;
        QTest::newRow("list, still: renames") << vsList << false << false;
    }
    void secondPressOnASelectedItem() {
        QFETCH(TViewStyle, style);
        QFETCH(bool, moves);
        QFETCH(bool, clickedBefore);
        Fixture f({QStringLiteral("a.txt"), QStringLiteral("b.txt")});
        QTRY_COMPARE(f.view->listedCount(), 2);
        f.view->setViewStyle(style);
        QVERIFY(QTest::qWaitForWindowExposed(&f.panel));
        auto* view = qobject_cast<QAbstractItemView*>(f.view->currentWidget());
        QWidget* viewport = view->viewport();
        const QPoint at = view->visualRect(f.indexOf(QStringLiteral("b.txt"))).center();
        int drags = 0;
        // Only the number of drags matters here; the runner returns at once as if the target had
        // copied.
        f.view->setDragRunner([&](QDrag&, Qt::DropActions, Qt::DropAction) {
            ++drags;
            return Qt::CopyAction;
        });
        // The first click selects; the second comes later than a double click would.
        QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
        QVERIFY(f.view->selectionModel()->isSelected(f.indexOf(QStringLiteral("b.txt"))));
        if (clickedBefore) {
            // The last argument is a delay before the event. Ten milliseconds more than the
            // double-click time make this a separate click, which starts the wait for a rename.
            QTest::mouseClick(viewport, Qt::LeftButton, {}, at, QApplication::doubleClickInterval() + 10);
            QVERIFY(!view->findChild<QLineEdit*>()); // its rename waits for a double click's time
        }
        QTest::mousePress(viewport, Qt::LeftButton, {}, at, QApplication::doubleClickInterval() + 10);
        // Follows the pointer so that the release happens where the last move ended.
        QPoint end = at;
        if (moves) {
            for (int step = 1; step <= 2 * QApplication::startDragDistance(); ++step)
                QTest::mouseMove(viewport, end = at + QPoint(step, 0));
        }
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, end);
        QCOMPARE(drags, moves ? 1 : 0);
        if (moves) {
            // The rename of a slow click waits for the double-click time: let it pass.
            bool passed = false;
            // Goes 50 ms beyond the double-click time, so a rename still pending from the slow
            // click would have opened its editor by then.
            QTimer::singleShot(QApplication::doubleClickInterval() + 50, [&passed] { passed = true; });
            QTRY_VERIFY(passed);
            QVERIFY(!view->findChild<QLineEdit*>());
        } else {
            // The editor opens only after the double-click time, hence the wait.
            QTRY_VERIFY(view->findChild<QLineEdit*>());
        }
    }

private:
    // Types the new name into the editor and confirms it with Return. A failed check leaves only
    // this helper: the failure is recorded, but the calling test goes on. The outcome can arrive
    // later, so callers wait for it.
    static void renameInPlace(Fixture& f, const QString& name, const QString& newName) {
        QListView* list = f.view->listView();
        f.select({name});
        // Selecting does not make an item the current one, so that is done here, as a user's click
        // would.
        list->setCurrentIndex(f.indexOf(name));
        f.view->renameSelected();
        auto* editor = list->findChild<QLineEdit*>();
        QVERIFY(editor);
        editor->setText(newName);
        QTest::keyClick(editor, Qt::Key_Return);
    }

private Q_SLOTS:
    // Rows once shown stay shown while the folder changes: a paint that comes right after the change is
    // applied, before anything else runs, shows the rows, in every style. A view that lays out again on
    // a timer paints nothing until then.
    void rowsStayShownThroughChanges_data() {
        QTest::addColumn<TViewStyle>("style");
        QTest::addColumn<QStringList>("ops");
        // The g names sort after the f names, so these three land at the end.
        const QStringList appended = QStringList{"+g0000", "+g0001", "+g0002"};
        QStringList manyPlaces;
        // A hundred files, f0000x, f0002x and so on to f0198x, each landing right after the even
        // number it is named for.
        for (int i = 0; i < 200; i += 2)
            manyPlaces << QStringLiteral("+f%1x").arg(i, 4, 10, QLatin1Char('0'));
        for (const auto& [name, style] : kStyles) {
            QTest::addRow("%s: a batch appended", name) << style << appended;
            QTest::addRow("%s: a file removed", name) << style << QStringList{"-f0199"};
            QTest::addRow("%s: files added at many places", name) << style << manyPlaces;
        }
    }
    void rowsStayShownThroughChanges() {
        QFETCH(TViewStyle, style);
        QFETCH(QStringList, ops);
        Fixture f(numberedFiles(200));
        f.view->setViewStyle(style);
        QTRY_COMPARE(f.view->listedCount(), 200);
        QAbstractItemView* view = shownView(*f.view);
        // Waits for the first finished layout; a count of zero would make the comparison below
        // meaningless.
        QTRY_VERIFY(rowPixels(*view) > 0);
        const int before = rowPixels(*view);
        for (const QString& op : ops) {
            const QString name = op.mid(1);
            QVERIFY(op.startsWith(QLatin1Char('+')) ? writeFile(f.path(name)) : QFile::remove(f.path(name)));
        }
        // The operations of a row have the same sign, so the first one speaks for them: 203 files
        // after the batch, 199 after the removal, 300 after the additions at many places.
        const int expected = 200 + int(ops.size()) * (ops[0].startsWith(QLatin1Char('+')) ? 1 : -1);
        // Wine reports a change some time after the call that made it returned: catchUp() may come
        // first. Asked again, with no event loop turned in between.
        const QDeadlineTimer deadline(10000);
        // catchUp() applies the changes in this very call. No timer or posted event can run in the
        // loop, so a view that puts off its layout cannot recover before the paint.
        do
            f.view->model()->catchUp();
        while (f.view->listedCount() != expected && !deadline.hasExpired());
        QCOMPARE(f.view->listedCount(), expected);
        const int after = rowPixels(*view);
        // Half leaves room for rows that shift or differ in length; a view waiting for its layout
        // would paint close to nothing.
        QVERIFY2(after > before / 2,
                 qPrintable(QStringLiteral("%1 pixels of rows, %2 before").arg(after).arg(before)));
    }

    // One file added, removed or renamed in a large folder: the view asks the size of a few cells,
    // not of every row again.
    void oneChangeSizesFewCells_data() {
        QTest::addColumn<TViewStyle>("style");
        QTest::addColumn<QString>("op");
        for (const auto& [name, style] : kStyles) {
            QTest::addRow("%s: added", name) << style << "+f1000x";
            QTest::addRow("%s: removed", name) << style << "-f1000";
            // Moves a row from near the top to the very end, past almost all the others.
            QTest::addRow("%s: renamed", name) << style << "f0001>f2999x";
        }
    }
    void oneChangeSizesFewCells() {
        QFETCH(TViewStyle, style);
        QFETCH(QString, op);
        const int files = 3000;
        Fixture f(numberedFiles(files));
        f.view->setViewStyle(style);
        QTRY_COMPARE(f.view->listedCount(), files);
        QAbstractItemView* view = shownView(*f.view);
        // Declared after the fixture and so destroyed before the view. setStyle() does not take
        // ownership, which is why the style is taken off the view at the end.
        SizeCountingStyle counting;
        view->setStyle(&counting);
        QTRY_VERIFY(rowPixels(*view) > 0);
        // The first layout, and the one brought on by the new style, may measure as many cells as
        // they like; counting starts after them.
        counting.cellSizes = 0;
        const QString name = op.mid(1);
        if (op.startsWith(QLatin1Char('+')))
            QVERIFY(writeFile(f.path(name)));
        else if (op.startsWith(QLatin1Char('-')))
            QVERIFY(QFile::remove(f.path(name)));
        else
            QVERIFY(QFile::rename(f.path(op.section(QLatin1Char('>'), 0, 0)),
                                  f.path(op.section(QLatin1Char('>'), 1))));
        f.view->model()->catchUp();
        // Every layout the change started, batches on zero timers included, and the paint after them.
        for (int turn = 0; turn < 100; ++turn)
            QCoreApplication::processEvents();
        // Twenty against 3000 files: room for the changed row, which has four cells in the report,
        // and a few more, but not for a pass over the folder.
        QVERIFY2(counting.cellSizes <= 20,
                 qPrintable(QStringLiteral("%1 cells sized").arg(counting.cellSizes)));
        view->setStyle(nullptr);
    }

    // Every cell of the icon and list styles is as wide as the widest name, also after it came, went or
    // was renamed; longer ones are not cut.
    void cellsFitTheWidestName_data() {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("op");
        QTest::addColumn<bool>("wide");
        // In these rows the list is hidden when the change comes, so its cell width must be right
        // when it is shown again.
        QTest::addColumn<bool>("inReport"); // the change comes while the report is shown
        const QString longName = QStringLiteral("a rather long name for a file.txt");
        QTest::newRow("long name added") << QStringList{"a", "b"} << "+" + longName << true << false;
        QTest::newRow("long name removed")
            << QStringList{"a", "b", longName} << "-" + longName << false << false;
        QTest::newRow("renamed to a long name") << QStringList{"a", "b"} << "b>" + longName << true << false;
        QTest::newRow("long name renamed short")
            << QStringList{"a", longName} << longName + ">b" << false << false;
        QTest::newRow("added in the report") << QStringList{"a", "b"} << "+" + longName << true << true;
        QTest::newRow("removed in the report")
            << QStringList{"a", "b", longName} << "-" + longName << false << true;
    }
    void cellsFitTheWidestName() {
        QFETCH(QStringList, files);
        QFETCH(QString, op);
        QFETCH(bool, wide);
        QFETCH(bool, inReport);
        Fixture f(files);
        QListView* list = f.view->listView();
        QTRY_COMPARE(f.view->listedCount(), files.size());
        if (inReport)
            f.view->setViewStyle(vsReport);
        const QString longName = QStringLiteral("a rather long name for a file.txt");
        // The least a cell needs: the text in the list's own font and the icon beside it, without
        // margins.
        const int longText = list->fontMetrics().horizontalAdvance(longName) + list->iconSize().width();
        // A cell is never wider than the view: the view is made wide enough for the name in this font
        // (Windows' default font is wider than the 400-pixel view).
        f.panel.resize(std::max(400, 2 * longText), 300);
        f.view->resize(f.panel.size());
        if (op.startsWith(QLatin1Char('+')))
            QVERIFY(writeFile(f.path(op.mid(1))));
        else if (op.startsWith(QLatin1Char('-')))
            QVERIFY(QFile::remove(f.path(op.mid(1))));
        else if (f.indexOf(op.section(QLatin1Char('>'), 0, 0)).isValid()) {
            // Renamed in the view, as the user does.
            QVERIFY(list->model()->setData(f.indexOf(op.section(QLatin1Char('>'), 0, 0)),
                                           op.section(QLatin1Char('>'), 1)));
        }
        f.view->model()->catchUp();
        // Back to the list for measuring; in the rows without the report it is already the style
        // in use.
        f.view->setViewStyle(vsList);
        // Delivers layout requests that are posted, but lets no timers run.
        QCoreApplication::sendPostedEvents();
        // The file "a" is in each row of the table and is never changed, so its cell shows the
        // common width rather than that of the long name.
        const QModelIndex a = f.indexOf(QStringLiteral("a"));
        QVERIFY(a.isValid());
        const int width = list->visualRect(a).width();
        if (wide)
            QVERIFY2(width >= longText,
                     qPrintable(QStringLiteral("cells %1 wide, the name needs %2").arg(width).arg(longText)));
        else
            QVERIFY2(width < longText / 2,
                     qPrintable(QStringLiteral("cells %1 wide after the long name went").arg(width)));
        // The other cells must be exactly as wide as that of "a".
        for (int row = 0; row < list->model()->rowCount(); ++row)
            QCOMPARE(list->visualRect(list->model()->index(row, 0)).width(), width);
    }

private:
    // Lives as long as the test object, since the data folder inside it serves the whole run.
    QTemporaryDir m_home;
};

// Written out because the tests run under GuardedApplication, where QTEST_MAIN would create a
// plain QApplication. It has to exist before the first widget or clipboard call.
int main(int argc, char** argv) {
    GuardedApplication app(argc, argv);
    TestShellListView t;
    return QTest::qExec(&t, argc, argv);
}
#include "test_shell_list_view.moc"
