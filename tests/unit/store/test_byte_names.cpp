// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// A file whose name is not valid UTF-8 ("caf\xE9.txt") goes through the store under its own bytes:
// copied in from a drop's URI and from a path, listed (shown with U+FFFD), opened, renamed, trashed and
// offered on the clipboard and in drags with its bytes percent-encoded. Beside it lies a file whose
// name really holds U+FFFD: it looks the same and must never be taken for the other.

#include "copying/SafeCopy.h"
#include "copying/StoreCopier.h"
#include "drops/DropDecoder.h"
#include "drops/DropHandler.h"
#include "fileview/ShellListView.h"
#include "framework/Application.h"
#include "launching/ItemLauncher.h"
#include "listing/NameEdit.h"
#include "listing/StoreFolderModel.h"
#include "platform/FileTransfer.h"
#include "platform/NativeName.h"
#include "support/RecordingFeedback.h"

#include <QClipboard>
#include <QDrag>
#include <QLineEdit>
#include <QListView>
#include <QMimeData>
#include <QtTest>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray kStray = QByteArrayLiteral("caf\xe9.txt");             // 0xE9 alone: not UTF-8
const QByteArray kLookalike = QByteArrayLiteral("caf\xef\xbf\xbd.txt"); // a real U+FFFD
const QString kShown = QStringLiteral("caf\uFFFD.txt");

// Byte-exact file helpers: Qt's file classes would change the names under test.
bool writeNative(const QByteArray& path, const QByteArray& data) {
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, data.constData(), size_t(data.size())) == data.size();
    return ::close(fd) == 0 && written;
}

QByteArray readNative(const QByteArray& path) {
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return QByteArrayLiteral("<no file>");
    QByteArray data(4096, Qt::Uninitialized);
    const ssize_t got = ::read(fd, data.data(), size_t(data.size()));
    ::close(fd);
    return got < 0 ? QByteArrayLiteral("<unreadable>") : data.left(got);
}

QList<QByteArray> entriesOf(const QByteArray& folder) {
    QList<QByteArray> names;
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return {QByteArrayLiteral("<no folder>")};
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names << name;
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

// Empties a folder whose entries Qt cannot name (QDir::removeRecursively would leave them).
bool emptyFolder(const QString& folder) {
    fileio::Error error;
    const fileio::Handle handle = fileio::openFolder(folder, error);
    for (const std::string& name : fileio::listFolder(handle, error))
        error = error ? error : fileio::removeTreeAt(handle, name);
    return handle.isOpen() && !error;
}

// A temporary folder that goes, byte-named entries and all.
struct NativeTemporaryDir : QTemporaryDir {
    ~NativeTemporaryDir() { emptyFolder(path()); }
};

class RecordingLauncher final : public ItemLauncher {
public:
    QStringList opened;
    void runProgram(const QString& program, const QString&) override { opened << program; }
    void launchDesktopEntry(const QString& path, const QString&) override { opened << path; }
    void openDocument(const QString& path, const QString&) override { opened << path; }
    void ask(const QString& path, LaunchKind, std::function<void(LaunchAnswer)>) override { opened << path; }
};

// A store holding the file with the stray byte and its lookalike, and a view on it.
struct Fixture {
    NativeTemporaryDir dir;
    QByteArray store = QFile::encodeName(dir.path());
    QWidget panel;
    ShellListView* view = new ShellListView(&panel);
    RecordingLauncher launcher;

    Fixture() {
        writeNative(store + '/' + kStray, "stray");
        writeNative(store + '/' + kLookalike, "lookalike");
        view->setLauncher(&launcher);
        view->resize(400, 300);
        view->setRoot(dir.path());
        panel.show();
    }
    QString path(const QByteArray& name) const { return platform::nameFromNative(store + '/' + name); }
    void select(const QByteArray& name) const {
        const QModelIndex index = view->indexOf(path(name));
        view->selectionModel()->clearSelection();
        view->selectionModel()->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        view->listView()->setCurrentIndex(index);
    }
};

} // namespace

class TestByteNames final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        // The trash of this test is a home of its own.
        QVERIFY(m_home.isValid());
        QVERIFY(QDir(m_home.path()).mkdir(QStringLiteral("data")));
        qputenv("HOME", QFile::encodeName(m_home.path()));
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_home.filePath(QStringLiteral("data"))));
    }

    void copiedInUnderItsOwnBytes_data() {
        QTest::addColumn<bool>("fromUri");
        QTest::newRow("drop's text/uri-list, %E9") << true;
        QTest::newRow("local path") << false;
    }
    void copiedInUnderItsOwnBytes() {
        QFETCH(bool, fromUri);
        NativeTemporaryDir outside;
        NativeTemporaryDir store;
        const QByteArray source = QFile::encodeName(outside.path()) + '/' + kStray;
        const QByteArray stored = QFile::encodeName(store.path());
        QVERIFY(writeNative(source, "dropped"));
        QVERIFY(writeNative(stored + '/' + kLookalike, "lookalike"));

        QStringList files;
        if (fromUri) {
            QMimeData mime;
            mime.setData(QStringLiteral("text/uri-list"), "file://" + source.toPercentEncoding("/") + "\r\n");
            // What GTK sources give as text: the path, its stray byte as U+FFFD. That is no text.
            mime.setText(platform::shownName(platform::nameFromNative(source)));
            const DropData drop = decodeDrop(mime);
            QCOMPARE(drop.text, QString());
            files = drop.files;
        } else {
            files = {platform::nameFromNative(source)};
        }
        const DropOutcome outcome = dropOutcome({}, files, {}, store.path());
        QCOMPARE(outcome.copies.size(), 1);
        const CopyOutcome copied = copyIntoFolder(outcome.copies.first());
        QVERIFY2(copied.copied(), qPrintable(copied.reason));
        QVERIFY(!copied.replaced);

        QCOMPARE(entriesOf(stored), (QList<QByteArray>{kStray, kLookalike}));
        QCOMPARE(readNative(stored + '/' + kStray), QByteArray("dropped"));
        QCOMPARE(readNative(stored + '/' + kLookalike), QByteArray("lookalike"));
    }

    // A script with such a name is known for one and runs in the store folder under its own bytes.
    void programRunsUnderItsOwnBytes() {
        NativeTemporaryDir store;
        const QByteArray folder = QFile::encodeName(store.path());
        const QByteArray program = folder + "/run\xe9";
        QVERIFY(writeNative(program, "#!/bin/sh\npwd >ran.part && mv ran.part ran\n"));
        const QString path = platform::nameFromNative(program);
        QCOMPARE(launchKindOf(QFileInfo(path)), LaunchKind::Document); // not executable yet
        QCOMPARE(::chmod(program.constData(), 0755), 0);
        QCOMPARE(launchKindOf(QFileInfo(path)), LaunchKind::Script);

        DesktopLauncher launcher;
        launcher.runProgram(path, store.path());
        QTRY_COMPARE(readNative(folder + "/ran"), folder + '\n');
    }

    // What the user is told names the file as it reads.
    void toldAsItReads() {
        CopyOutcome outcome;
        outcome.request =
            CopyRequest{QStringLiteral("/nowhere"), QStringLiteral("/s"), platform::nameFromNative(kStray)};
        outcome.result = CopyOutcome::Result::Failed;
        outcome.reason = QStringLiteral("No such file or directory");
        QCOMPARE(outcomeMessage(outcome),
                 QStringLiteral("Could not copy \u201Ccaf\uFFFD.txt\u201D: No such file or directory"));
    }

    // Two rows that read alike; each opens, renames and goes to the trash as itself.
    void listedOpenedRenamedTrashed() {
        RecordingFeedback feedback;
        Application app(feedback);
        Fixture f;
        QTRY_COMPARE(f.view->listedNames(), (QStringList{kShown, kShown}));
        QVERIFY(QTest::qWaitForWindowExposed(&f.panel));

        f.select(kStray);
        f.view->openSelected();
        QCOMPARE(f.launcher.opened.size(), 1);
        QCOMPARE(platform::nativeName(f.launcher.opened.first()), f.store + '/' + kStray);

        // The editor shows the name as it reads; changing only the ending keeps the stray byte.
        f.view->renameSelected();
        auto* editor = f.view->listView()->findChild<QLineEdit*>();
        QVERIFY(editor);
        QCOMPARE(editor->text(), kShown);
        editor->setText(QStringLiteral("caf\uFFFD.md"));
        QTest::keyClick(editor, Qt::Key_Return);
        const QByteArray renamed = QByteArrayLiteral("caf\xe9.md");
        QTRY_COMPARE(entriesOf(f.store), (QList<QByteArray>{renamed, kLookalike}));
        QCOMPARE(readNative(f.store + '/' + renamed), QByteArray("stray"));
        QVERIFY(feedback.boxes.empty());

        f.select(renamed);
        QSignalSpy failures(f.view, &ShellListView::trashFailed);
        f.view->trashSelected();
        QCOMPARE(failures.size(), 0);
        QCOMPARE(entriesOf(f.store), QList<QByteArray>{kLookalike});
        const QByteArray trash = QFile::encodeName(m_home.filePath(QStringLiteral("data/Trash")));
        QCOMPARE(readNative(trash + "/files/" + renamed), QByteArray("stray"));
        // The trash remembers where it came from, its bytes percent-encoded.
        const QByteArray info = readNative(trash + "/info/" + renamed + ".trashinfo");
        QVERIFY2(info.contains("Path=" + platform::fileUri(f.path(renamed)).mid(7) + '\n'), info.constData());
        QTRY_COMPARE(f.view->listedNames(), QStringList{kShown});
    }

    // Copy and a drag out offer the file by its bytes, percent-encoded; the text form is for reading.
    void offeredUnderItsOwnBytes() {
        Fixture f;
        QTRY_COMPARE(f.view->listedNames().size(), 2);
        f.select(kStray);
        const QByteArray uri = "file://" + f.store.toPercentEncoding("/") + "/caf%E9.txt";

        f.view->copySelected();
        const QMimeData* clip = QGuiApplication::clipboard()->mimeData();
        QCOMPARE(clip->data(QStringLiteral("text/uri-list")), uri + "\r\n");
        QCOMPARE(clip->data(QStringLiteral("x-special/gnome-copied-files")), "copy\n" + uri);
        QCOMPARE(clip->text(), QFile::decodeName(f.store) + QLatin1Char('/') + kShown);

        QVERIFY(QTest::qWaitForWindowExposed(&f.panel));
        QByteArray dragged;
        f.view->setDragRunner([&](QDrag& drag, Qt::DropActions, Qt::DropAction) {
            dragged = drag.mimeData()->data(QStringLiteral("text/uri-list"));
            return Qt::CopyAction;
        });
        QListView* list = f.view->listView();
        const QPoint start = list->visualRect(list->currentIndex()).center();
        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, start);
        for (int step = 1; step <= 2 * QApplication::startDragDistance(); ++step)
            QTest::mouseMove(list->viewport(), start + QPoint(step, step));
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, start + QPoint(40, 40));
        QCOMPARE(dragged, uri + "\r\n");
    }

    // Paste takes the clipboard's URI byte for byte, as a drop does.
    void pastedUnderItsOwnBytes() {
        NativeTemporaryDir outside;
        const QByteArray source = QFile::encodeName(outside.path()) + '/' + kStray;
        QVERIFY(writeNative(source, "pasted"));
        StoreCopier copier(
            [](const CopyRequest& request, const CopyProgress& progress, const std::atomic_bool* cancel) {
                return copyIntoFolder(request, progress, cancel);
            },
            nullptr);
        Fixture f;
        f.view->setCopyIn([&](const QList<CopyRequest>& copies) { copier.enqueue(copies); });
        QTRY_COMPARE(f.view->listedNames().size(), 2);
        QSignalSpy finished(&copier, &StoreCopier::copyFinished);
        auto* data = new QMimeData;
        data->setData(QStringLiteral("text/uri-list"), "file://" + source.toPercentEncoding("/") + "\r\n");
        QGuiApplication::clipboard()->setMimeData(data);

        f.view->pasteIntoRoot();
        QVERIFY(finished.wait(5000));
        const auto outcome = finished.at(0).at(0).value<CopyOutcome>();
        QVERIFY2(outcome.copied(), qPrintable(outcome.reason));
        const QByteArray numbered = QByteArrayLiteral("caf\xe9 (2).txt");
        QCOMPARE(entriesOf(f.store), (QList<QByteArray>{numbered, kStray, kLookalike}));
        QCOMPARE(readNative(f.store + '/' + numbered), QByteArray("pasted"));
        QCOMPARE(readNative(f.store + '/' + kStray), QByteArray("stray"));
    }

    void trashFailureIsTold() {
        Fixture f;
        QTRY_COMPARE(f.view->listedNames().size(), 2);
        // A plain file where the trash folder belongs: nothing can be trashed.
        const QString trash = m_home.filePath(QStringLiteral("data/Trash"));
        QVERIFY(emptyFolder(trash));
        QVERIFY(QDir().rmdir(trash));
        QVERIFY(writeNative(QFile::encodeName(trash), "not a folder"));
        f.select(kStray);
        QSignalSpy failures(f.view, &ShellListView::trashFailed);
        f.view->trashSelected();
        QCOMPARE(failures.size(), 1);
        QVERIFY2(failures.first().first().toString().startsWith(kShown +
                                                                QStringLiteral(" not moved to the trash: ")),
                 qPrintable(failures.first().first().toString()));
        QCOMPARE(entriesOf(f.store), (QList<QByteArray>{kStray, kLookalike}));
        QVERIFY(QFile::remove(trash));
    }

    void editedNames_data() {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("result");
        QTest::newRow("untouched") << QByteArray("caf\xe9.txt") << QStringLiteral("caf\uFFFD.txt")
                                   << QByteArray("caf\xe9.txt");
        QTest::newRow("new ending keeps the stray byte")
            << QByteArray("caf\xe9.txt") << QStringLiteral("caf\uFFFD.md") << QByteArray("caf\xe9.md");
        QTest::newRow("new start keeps it too")
            << QByteArray("caf\xe9.txt") << QStringLiteral("my caf\uFFFD.txt")
            << QByteArray("my caf\xe9.txt");
        QTest::newRow("stray byte typed over")
            << QByteArray("caf\xe9.txt") << QStringLiteral("café.txt") << QByteArray("caf\xc3\xa9.txt");
        QTest::newRow("all new") << QByteArray("\xe9\xe8") << QStringLiteral("plain") << QByteArray("plain");
        // U+FFFD typed where the name had none is the character itself.
        QTest::newRow("U+FFFD typed") << QByteArray("ab") << QStringLiteral("a\uFFFDb")
                                      << QByteArray("a\xef\xbf\xbd"
                                                    "b");
        QTest::newRow("valid name") << QByteArray("a.txt") << QStringLiteral("b.txt") << QByteArray("b.txt");
        QTest::newRow("repeated letters") << QByteArray("aaa") << QStringLiteral("aa") << QByteArray("aa");
    }
    void editedNames() {
        QFETCH(QByteArray, name);
        QFETCH(QString, typed);
        QFETCH(QByteArray, result);
        QCOMPARE(platform::nativeName(editedName(platform::nameFromNative(name), typed)), result);
    }

    void cleanupTestCase() { QVERIFY(emptyFolder(m_home.path())); }

private:
    QTemporaryDir m_home;
};

int main(int argc, char** argv) {
    GuardedApplication app(argc, argv);
    TestByteNames t;
    return QTest::qExec(&t, argc, argv);
}
#include "test_byte_names.moc"
