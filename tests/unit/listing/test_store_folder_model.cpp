// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "listing/FolderLister.h"
#include "listing/NaturalOrderModel.h"
#include "listing/StoreFolderModel.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>

namespace {

QStringList names(const QAbstractItemModel& model) {
    QStringList out;
    for (int row = 0; row < model.rowCount(); ++row)
        out << model.index(row, 0).data().toString();
    return out;
}

// A folder with files and a model listing it, already read.
struct Fixture {
    QTemporaryDir dir;
    StoreFolderModel model;

    explicit Fixture(const QStringList& files) {
        for (const QString& name : files)
            writeFile(dir.filePath(name));
        model.setRootPath(dir.path());
        model.refresh();
    }
    QString path(const QString& name) const { return dir.filePath(name); }
};

// "+name" writes a file, "=name" writes it again with more, "-name" removes one, "old>new" renames one,
// "/name" makes a folder, "@name>target" makes a symbolic link.
bool apply(const QDir& dir, const QString& op) {
    const QString name = op.mid(1);
    switch (op.at(0).unicode()) {
    case '+':
        return writeFile(dir.filePath(name));
    case '-':
        return QFileInfo(dir.filePath(name)).isDir() ? dir.rmdir(name) : QFile::remove(dir.filePath(name));
    case '=':
        return writeFile(dir.filePath(name), "more");
    case '/':
        return dir.mkdir(name);
    case '@': {
        const QStringList parts = name.split(QLatin1Char('>'));
        return QFile::link(dir.filePath(parts[1]), dir.filePath(parts[0]));
    }
    default: {
        const QStringList parts = op.split(QLatin1Char('>'));
        return QFile::rename(dir.filePath(parts[0]), dir.filePath(parts[1]));
    }
    }
}

} // namespace

class TestStoreFolderModel final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void newFileGoesToItsPlace_data() {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("added");
        QTest::addColumn<int>("row");
        QTest::newRow("between numbers") << QStringList{"file1", "file10"} << "file2" << 1;
        QTest::newRow("after a smaller number") << QStringList{"file2", "file9"} << "file10" << 2;
        QTest::newRow("case does not order") << QStringList{"alpha", "Charlie"} << "Beta" << 1;
        QTest::newRow("first") << QStringList{"b", "c"} << "a" << 0;
        QTest::newRow("into an empty folder") << QStringList{} << "a" << 0;
        QTest::newRow("equal but for case") << QStringList{"a.txt", "b.txt"} << "A.txt" << 0;
    }
    void newFileGoesToItsPlace() {
        QFETCH(QStringList, files);
        QFETCH(QString, added);
        QFETCH(int, row);
        Fixture f(files);
        QSignalSpy inserted(&f.model, &QAbstractItemModel::rowsInserted);
        QSignalSpy reset(&f.model, &QAbstractItemModel::modelReset);
        // Where the file system ignores case (Windows), the name is the listed file's: it is written
        // over, and its row stays the only one.
        const bool sameFile = !files.contains(added) && QFileInfo::exists(f.path(added));
        QVERIFY(writeFile(f.path(added), "12345"));
        f.model.refresh();
        if (sameFile) {
            QCOMPARE(inserted.size(), 0);
            QCOMPARE(reset.size(), 0);
            QCOMPARE(names(f.model), files);
            QCOMPARE(f.model.size(f.model.index(row, 0)), 5);
            return;
        }
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(inserted[0][1].toInt(), row);
        QCOMPARE(inserted[0][2].toInt(), row);
        QCOMPARE(reset.size(), 0);
        QStringList expected = files;
        expected.insert(row, added);
        QCOMPARE(names(f.model), expected);
        const QModelIndex index = f.model.index(f.path(added));
        QCOMPARE(index.row(), row);
        QCOMPARE(f.model.size(index), 5);
        QCOMPARE(f.model.filePath(index), f.path(added));
    }

    // Changes on disk reach the rows as a difference: rows that stay keep their identity.
    void followsTheFolder_data() {
        QTest::addColumn<QStringList>("ops");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("added") << QStringList{"+c", "+a0"} << QStringList{"a", "a0", "b", "c", "keep"};
        QTest::newRow("removed") << QStringList{"-a", "-b"} << QStringList{"keep"};
        QTest::newRow("renamed") << QStringList{"a>z", "b>file"} << QStringList{"file", "keep", "z"};
        QTest::newRow("hidden entries stay out, folders come in")
            << QStringList{"+.hidden", "/folder", "/.hiddenFolder", "a>.a"}
            << QStringList{"b", "folder", "keep"};
        QTest::newRow("folders sort with the files") << QStringList{"/file10", "/c", "+file9"}
                                                     << QStringList{"a", "b", "c", "file9", "file10", "keep"};
        QTest::newRow("links to files and to folders in")
            << QStringList{"/folder", "@toFile>b", "@toFolder>folder"}
            << QStringList{"a", "b", "folder", "keep", "toFile", "toFolder"};
        QTest::newRow("folder renamed and removed")
            << QStringList{"/f", "f>g", "/h", "-h"} << QStringList{"a", "b", "g", "keep"};
        QTest::newRow("nothing changed") << QStringList{} << QStringList{"a", "b", "keep"};
    }
    void followsTheFolder() {
        QFETCH(QStringList, ops);
        QFETCH(QStringList, expected);
        Fixture f({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("keep")});
        const QPersistentModelIndex kept = f.model.index(f.path(QStringLiteral("keep")));
        QVERIFY(kept.isValid());
        QSignalSpy reset(&f.model, &QAbstractItemModel::modelReset);
        for (const QString& op : ops)
            QVERIFY2(apply(QDir(f.dir.path()), op), qPrintable(op));
        f.model.refresh();
        QCOMPARE(names(f.model), expected);
        QCOMPARE(reset.size(), 0);
        QVERIFY(kept.isValid());
        QCOMPARE(kept.data().toString(), QStringLiteral("keep"));
    }

    // A folder (or a link to one) is a row of its own kind: no size, the folder type, and it
    // stays one when a file of its name takes its place and goes back.
    void folderRows_data() {
        QTest::addColumn<QString>("make");
        QTest::addColumn<bool>("folder");
        QTest::newRow("folder") << "/entry" << true;
        QTest::newRow("link to a folder") << "@entry>target" << true;
        QTest::newRow("file") << "+entry" << false;
        QTest::newRow("link to a file") << "@entry>file" << false;
    }
    void folderRows() {
        QFETCH(QString, make);
        QFETCH(bool, folder);
        Fixture f({QStringLiteral("file")});
        QVERIFY(QDir(f.dir.path()).mkdir(QStringLiteral("target")));
        QVERIFY(apply(QDir(f.dir.path()), make));
        // QFile::link makes a shortcut on Windows: a file of its own that the shell follows on opening.
        if (!QFileInfo(f.path(QStringLiteral("entry"))).isDir())
            folder = false;
        f.model.refresh();
        const QModelIndex row = f.model.index(f.path(QStringLiteral("entry")));
        QVERIFY(row.isValid());
        QCOMPARE(f.model.isFolder(row), folder);
        QCOMPARE(row.siblingAtColumn(StoreFolderModel::SizeColumn).data().toString().isEmpty(), folder);
        QCOMPARE(f.model.type(row) ==
                     QMimeDatabase().mimeTypeForName(QStringLiteral("inode/directory")).comment(),
                 folder);

        // The name's entry replaced by the other kind: the same row, now of that kind.
        const QString entry = f.path(QStringLiteral("entry"));
        QVERIFY(QFileInfo(entry).isSymLink() ? QFile::remove(entry)
                : folder                     ? QDir(f.dir.path()).rmdir(QStringLiteral("entry"))
                                             : QFile::remove(entry));
        QVERIFY(folder ? writeFile(entry) : QDir(f.dir.path()).mkdir(QStringLiteral("entry")));
        f.model.refresh();
        if (runsUnderWine()) // Wine reports the new entry some time after the call that made it
            QTRY_COMPARE(f.model.isFolder(f.model.index(entry)), !folder);
        QCOMPARE(f.model.isFolder(f.model.index(entry)), !folder);
    }

    // Many changes while the GUI is busy reach the rows as one insertion, with nobody asking for a
    // reading (catchUp() only waits for what the system reported).
    void burstOfChangesReadOnce() {
        Fixture f({QStringLiteral("a")});
        QSignalSpy inserted(&f.model, &QAbstractItemModel::rowsInserted);
        for (int i = 1; i <= 50; ++i)
            QVERIFY(writeFile(f.path(QStringLiteral("z%1").arg(i))));
        f.model.catchUp();
        QTRY_COMPARE(f.model.rowCount(), 51);
        if (runsUnderWine() && inserted.size() > 1)
            QSKIP("Wine reports folder changes some time after the calls that made them returned: "
                  "catchUp() can come between the events of one burst");
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(inserted[0][1].toInt(), 1);
        QCOMPARE(inserted[0][2].toInt(), 50);
        QCOMPARE(f.model.index(50, 0).data().toString(), QStringLiteral("z50"));
    }

    // A change in a large folder reaches the rows by name, as the rows it touches: no reset, no other
    // row moved, and nothing read again (catchUp() asks for no reading).
    void changeInLargeFolderTouchesItsRows_data() {
        QTest::addColumn<QString>("op");
        QTest::addColumn<int>("removedAt");
        QTest::addColumn<int>("insertedAt");
        QTest::addColumn<int>("changedAt");
        QTest::newRow("new file") << "+n1500x" << -1 << 1501 << -1;
        QTest::newRow("removed") << "-n1500" << 1500 << -1 << -1;
        QTest::newRow("renamed: removed and inserted") << "n10>n1500x" << 10 << 1500 << -1;
        QTest::newRow("written: its row updated") << "=n1500" << -1 << -1 << 1500;
    }
    void changeInLargeFolderTouchesItsRows() {
        QFETCH(QString, op);
        QFETCH(int, removedAt);
        QFETCH(int, insertedAt);
        QFETCH(int, changedAt);
        QStringList files;
        for (int i = 0; i < 3000; ++i)
            files << QStringLiteral("n%1").arg(i);
        Fixture f(files);
        QSignalSpy inserted(&f.model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&f.model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy reset(&f.model, &QAbstractItemModel::modelReset);
        QSignalSpy changed(&f.model, &QAbstractItemModel::dataChanged);
        QVERIFY(apply(QDir(f.dir.path()), op));
        f.model.catchUp();
        QCOMPARE(changed.size(), changedAt < 0 ? 0 : 1);
        if (changedAt >= 0)
            QCOMPARE(changed[0][0].toModelIndex().row(), changedAt);
        QCOMPARE(reset.size(), 0);
        QCOMPARE(removed.size(), removedAt < 0 ? 0 : 1);
        QCOMPARE(inserted.size(), insertedAt < 0 ? 0 : 1);
        if (removedAt >= 0)
            QCOMPARE((QList<int>{removed[0][1].toInt(), removed[0][2].toInt()}),
                     (QList<int>{removedAt, removedAt}));
        if (insertedAt >= 0)
            QCOMPARE((QList<int>{inserted[0][1].toInt(), inserted[0][2].toInt()}),
                     (QList<int>{insertedAt, insertedAt}));
    }

    // A file written again or touched keeps its row, which shows the new size and time.
    void rewrittenFileUpdatesItsRow() {
        Fixture f({QStringLiteral("a"), QStringLiteral("b")});
        QSignalSpy changed(&f.model, &QAbstractItemModel::dataChanged);
        QSignalSpy inserted(&f.model, &QAbstractItemModel::rowsInserted);
        QVERIFY(writeFile(f.path(QStringLiteral("b")), "12345678"));
        const QDateTime stamp = QDateTime::currentDateTime().addDays(-3);
        QFile a(f.path(QStringLiteral("a")));
        QVERIFY(a.open(QIODevice::ReadWrite));
        QVERIFY(a.setFileTime(stamp, QFileDevice::FileModificationTime));
        a.close();
        f.model.catchUp();
        QCOMPARE(inserted.size(), 0);
        QVERIFY(!changed.isEmpty());
        QCOMPARE(f.model.size(f.model.index(1, 0)), 8);
        QCOMPARE(f.model.lastModified(f.model.index(0, 0)).toSecsSinceEpoch(), stamp.toSecsSinceEpoch());
        QCOMPARE(names(f.model), (QStringList{"a", "b"}));
    }

    void rename_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("done");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("refused"); // reported as refused (an empty name is a change of mind)
        const QStringList unchanged{"b", "file2", "file10", "folder"};
        QTest::newRow("moves forward")
            << "b"
            << "file11" << true << QStringList{"file2", "file10", "file11", "folder"} << false;
        QTest::newRow("moves back") << "file10"
                                    << "a" << true << QStringList{"a", "b", "file2", "folder"} << false;
        QTest::newRow("stays in place")
            << "file2"
            << "file3" << true << QStringList{"b", "file3", "file10", "folder"} << false;
        QTest::newRow("becomes hidden") << "b"
                                        << ".b" << true << QStringList{"file2", "file10", "folder"} << false;
        QTest::newRow("a folder") << "folder"
                                  << "box" << true << QStringList{"b", "box", "file2", "file10"} << false;
        QTest::newRow("name of another file") << "b"
                                              << "file2" << false << unchanged << true;
        QTest::newRow("name of a folder") << "b"
                                          << "folder" << false << unchanged << true;
        QTest::newRow("a folder to the name of a file") << "folder"
                                                        << "b" << false << unchanged << true;
        QTest::newRow("contains a separator") << "b"
                                              << "folder/b" << false << unchanged << true;
        QTest::newRow("empty") << "b"
                               << "" << false << unchanged << false;
        QTest::newRow("dot dot") << "b"
                                 << ".." << false << unchanged << true;
    }
    void rename() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, done);
        QFETCH(QStringList, expected);
        QFETCH(bool, refused);
        Fixture f({QStringLiteral("b"), QStringLiteral("file2"), QStringLiteral("file10")});
        QVERIFY(QDir(f.dir.path()).mkdir(QStringLiteral("folder")));
        f.model.refresh();
        const QPersistentModelIndex item = f.model.index(f.path(from));
        QVERIFY(f.model.flags(item) & Qt::ItemIsEditable);
        QVERIFY(
            !(f.model.flags(item.sibling(item.row(), StoreFolderModel::SizeColumn)) & Qt::ItemIsEditable));

        QSignalSpy refusals(&f.model, &StoreFolderModel::renameRefused);
        QCOMPARE(f.model.setData(item, to), done);
        QCOMPARE(refusals.count(), refused ? 1 : 0);
        if (refused)
            QCOMPARE(refusals.at(0).at(0).toString(), to);
        QCOMPARE(names(f.model), expected);
        QCOMPARE(QFileInfo::exists(f.path(from)), !done);
        if (done && !to.startsWith(QLatin1Char('.'))) {
            // The row followed its new name, so a selection on it stays on it.
            QCOMPARE(item.data().toString(), to);
            QCOMPARE(QModelIndex(item), f.model.index(f.path(to)));
        }
        if (!done)
            QCOMPARE(item.data().toString(), from);
        // What the folder says now is what the model already shows.
        f.model.refresh();
        QCOMPARE(names(f.model), expected);
    }

    // The report's other orders; back to Name gives natural order again.
    void sortsByOtherColumns() {
        Fixture f({});
        QVERIFY(writeFile(f.path(QStringLiteral("file10")), "1"));
        QVERIFY(writeFile(f.path(QStringLiteral("file2")), "333"));
        QVERIFY(writeFile(f.path(QStringLiteral("big")), "22"));
        f.model.refresh();
        NaturalOrderModel sorted(&f.model);
        sorted.sort(StoreFolderModel::SizeColumn, Qt::AscendingOrder);
        QCOMPARE(names(sorted), (QStringList{"file10", "big", "file2"}));
        // Order follows a new file while sorted by size.
        QVERIFY(writeFile(f.path(QStringLiteral("a")), "4444"));
        f.model.refresh();
        QCOMPARE(names(sorted), (QStringList{"file10", "big", "file2", "a"}));
        sorted.sort(StoreFolderModel::NameColumn, Qt::DescendingOrder);
        QCOMPARE(names(sorted), (QStringList{"file10", "file2", "big", "a"}));
        sorted.sort(StoreFolderModel::NameColumn, Qt::AscendingOrder);
        QCOMPARE(names(sorted), (QStringList{"a", "big", "file2", "file10"}));
    }

    // The rows come over in batches, the first one small, so that a large folder shows its first rows
    // early; together they are the folder in natural order.
    void largeFolderComesInBatches() {
        QTemporaryDir dir;
        const int files = int(FolderLister::FirstBatch + 2 * FolderLister::Batch + 7);
        QStringList expected;
        for (int i = 0; i < files; ++i) {
            const QString name = QStringLiteral("f%1").arg(i);
            QVERIFY(writeFile(dir.filePath(name)));
            expected << name;
        }
        StoreFolderModel model;
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        model.setRootPath(dir.path());
        // Time for a large folder on a loaded machine.
        QTRY_COMPARE_WITH_TIMEOUT(model.rowCount(), files, 30000);
        QCOMPARE(inserted.size(), 4);
        QCOMPARE(inserted[0][2].toInt() - inserted[0][1].toInt() + 1, int(FolderLister::FirstBatch));
        QCOMPARE(names(model), expected); // numbered in natural order: "f2" before "f10"
    }

    // Changes at many places at once (an archive unpacked among the files, every other file deleted)
    // still give the folder's natural order.
    void changesAtManyPlaces_data() {
        QTest::addColumn<bool>("remove");
        QTest::newRow("added between every two files") << false;
        QTest::newRow("every other file removed") << true;
    }
    void changesAtManyPlaces() {
        QFETCH(bool, remove);
        QStringList start;
        for (int i = 0; i < 400; i += 2)
            start << QStringLiteral("n%1").arg(i);
        Fixture f(start);
        QStringList expected;
        for (int i = 0; i < 400; ++i) {
            const QString name = QStringLiteral("n%1").arg(i);
            if (i % 2 == 0 && remove && i % 4 == 0) {
                QVERIFY(QFile::remove(f.path(name)));
                continue;
            }
            if (i % 2 == 1 && !remove)
                QVERIFY(writeFile(f.path(name)));
            if (i % 2 == 0 || !remove)
                expected << name;
        }
        f.model.refresh();
        QCOMPARE(names(f.model), expected);
        f.model.refresh();
        QCOMPARE(names(f.model), expected);
    }

    // The folder goes away and comes back (made again, or another folder put in its place): the view
    // follows the folder that is there now, and a file put in afterwards appears.
    void followsTheFolderAgainAfterItCameBack_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("removed and made again") << "remake";
        // The lister has reported the folder missing before it is made again, and the parent's change
        // comes after: the new folder may well have the removed one's inode number.
        QTest::newRow("made again after the lister lost it") << "remakeAfterLoss";
        QTest::newRow("moved away and made again") << "move";
        QTest::newRow("replaced by another folder") << "replace";
    }
    void followsTheFolderAgainAfterItCameBack() {
        QFETCH(QString, how);
        QTemporaryDir top;
        const QString root = top.filePath(QStringLiteral("lwTemp"));
        QDir parent(top.path());
        QVERIFY(parent.mkdir(QStringLiteral("lwTemp")));
        QVERIFY(writeFile(root + QStringLiteral("/old")));
        StoreFolderModel model;
        model.setRootPath(root);
        QTRY_COMPARE(names(model), QStringList{QStringLiteral("old")});

        bool taken = true; // the folder's name taken again
        if (how == QLatin1String("remake")) {
            QVERIFY(QDir(root).removeRecursively());
            QTRY_COMPARE(model.rowCount(), 0);
            taken = parent.mkdir(QStringLiteral("lwTemp"));
        } else if (how == QLatin1String("remakeAfterLoss")) {
            QVERIFY(QDir(root).removeRecursively());
            model.catchUp();
            QCOMPARE(model.rowCount(), 0);
            taken = parent.mkdir(QStringLiteral("lwTemp"));
        } else if (how == QLatin1String("move")) {
            QVERIFY(parent.rename(QStringLiteral("lwTemp"), QStringLiteral("away")));
            QTRY_COMPARE(model.rowCount(), 0);
            QVERIFY(parent.mkdir(QStringLiteral("lwTemp")));
        } else {
            QVERIFY(parent.mkdir(QStringLiteral("other")));
            QVERIFY(writeFile(top.filePath(QStringLiteral("other/came"))));
            QVERIFY(QFile::remove(root + QStringLiteral("/old")));
            QTRY_COMPARE(model.rowCount(), 0);
            // rename(2) puts a folder over an empty one in one step; Windows renames to a free name only.
            if (QDir::separator() == QLatin1Char('\\'))
                QVERIFY(parent.rmdir(QStringLiteral("lwTemp")));
            taken = ::rename(QFile::encodeName(top.filePath(QStringLiteral("other"))).constData(),
                             QFile::encodeName(root).constData()) == 0;
        }
        if (!taken && runsUnderWine())
            QSKIP("Wine completes no pending read of a removed folder's changes: the watch's handle keeps it "
                  "pending deletion, and its name cannot be taken again");
        QVERIFY(taken);
        if (how == QLatin1String("replace"))
            QTRY_COMPARE(names(model), QStringList{QStringLiteral("came")});
        QVERIFY(writeFile(root + QStringLiteral("/new")));
        QTRY_VERIFY(names(model).contains(QStringLiteral("new")));
        QVERIFY(!names(model).contains(QStringLiteral("old")));
    }

    // A folder that cannot be read is read once more, not over and over: the program goes quiet.
    void goesQuietOnAFolderItCannotRead() {
        if (!folderPermissionsBind())
            QSKIP("permissions do not keep this process out of a folder");
        QTemporaryDir top;
        const QString root = top.filePath(QStringLiteral("lwTemp"));
        QVERIFY(QDir(top.path()).mkdir(QStringLiteral("lwTemp")));
        QVERIFY(QFile::setPermissions(root, QFileDevice::Permissions()));
        StoreFolderModel model;
        model.setRootPath(root);
        model.refresh();
        for (int turn = 0; turn < 3; ++turn) {
            QCoreApplication::processEvents();
            model.catchUp();
        }
        const auto* reread = model.findChild<QTimer*>();
        QVERIFY(reread);
        QVERIFY(!reread->isActive());
        QCOMPARE(model.rowCount(), 0);
        QVERIFY(QFile::setPermissions(root, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ExeOwner));
    }
};

QTEST_GUILESS_MAIN(TestStoreFolderModel)
#include "test_store_folder_model.moc"
