// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// Copies into the store on Windows: files and dropped data arrive whole under their names with the
// progress told, a copy that cannot be made leaves the store and the source as they were, a paste takes
// the next free name, a folder arrives as a whole tree, and a cancelled folder copy leaves nothing.
// No row replaces an entry: the older one would go to the Recycle Bin, which is the user's own.
#include "copying/SafeCopy.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>

// Each test makes its input in a fresh temporary folder, hands copyIntoFolder() a request and
// judges the copy twice: by the CopyOutcome it returns and by reading the folders back from disk.
// The _data functions supply the rows, and QFETCH takes each column by the name given there, so
// the two must agree in name and type. The store is compared as a complete list of entries, which
// makes a stray file fail a row just as a missing one does. The tests share only the three members
// that init() sets.
class TestCopiesWin32 final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QtTest calls this before every row. Assigning the new QTemporaryDir destroys the previous
    // one and its folder with it, so no row meets the files of an earlier one.
    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_store = m_dir->filePath(QStringLiteral("lwTemp"));
        m_outside = m_dir->filePath(QStringLiteral("outside"));
        // The paths are relative to the first argument, so these are the same two folders that
        // m_store and m_outside name.
        QVERIFY(makeFolders(m_dir->path(), {QStringLiteral("lwTemp"), QStringLiteral("outside")}));
    }

    void copies_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("dropped"); // the data itself, as a web picture brings it
        // Five contents by two ways make ten rows; the way is part of the row's name so that a
        // failure tells which one broke.
        for (const bool dropped : {false, true}) {
            const char* way = dropped ? "dropped data" : "file";
            // The CR LF pair must come back byte for byte; a copy in text mode could change it.
            QTest::addRow("%s: new", way) << "a.txt" << QByteArray("hello\r\n") << dropped;
            // QByteArray("") is empty but not null, so the dropped row carries content of zero
            // length, not missing content.
            QTest::addRow("%s: empty", way) << "empty" << QByteArray("") << dropped;
            QTest::addRow("%s: spaces", way) << "my file (2).txt" << QByteArray("s") << dropped;
            // Accented Latin and Japanese letters in one name would not survive a conversion to a
            // single legacy code page.
            QTest::addRow("%s: non-ASCII letters", way)
                << "Größe ünd ñ — 日本.txt" << QByteArray("u") << dropped;
            // These are 9437191 bytes; the odd 7 at the end catch a copy that moves whole blocks
            // only.
            QTest::addRow("%s: larger than one block", way)
                << "big.bin" << QByteArray(9 * 1024 * 1024 + 7, 'b') << dropped;
        }
    }
    void copies() {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(bool, dropped);
        // The request starts out as a copy of a file; a dropped row then empties the source and
        // puts the bytes into content, so no source file exists for it.
        CopyRequest request{m_outside + QLatin1Char('/') + name, m_store, name};
        if (dropped) {
            request.source.clear();
            request.content = content;
        } else {
            QVERIFY(writeFile(request.source, content));
        }
        // No byte count can be -1, so a copy that never tells its progress is not mistaken for one
        // that told 0.
        qint64 lastDone = -1;
        const CopyOutcome outcome =
            copyIntoFolder(request, [&lastDone](qint64 done, qint64) { lastDone = done; });
        QVERIFY2(outcome.copied(), qPrintable(outcome.reason));
        QVERIFY(!outcome.replaced);
        QCOMPARE(readFile(m_store + QLatin1Char('/') + name), content);
        QCOMPARE(folderEntries(m_store), QStringList{name}); // no temporary left beside it
        // Only a file with bytes in it must end its progress at the full size; for an empty file
        // or dropped data lastDone may still be -1 here.
        if (!content.isEmpty() && !dropped)
            QCOMPARE(lastDone, content.size());
    }

    void failedCopyLeavesStoreAsItWas_data() {
        QTest::addColumn<QString>("source"); // in the outside folder; empty: none
        QTest::addColumn<QString>("name");
        // The store already holds keep.txt, so this failure must come without harm to an older
        // file of the requested name.
        QTest::newRow("source vanished") << "gone.txt"
                                         << "keep.txt";
        QTest::newRow("empty source") << ""
                                      << "keep.txt";
        // Joined to the store's path, this would mean the folder above it.
        QTest::newRow("name is ..") << "file"
                                    << "..";
        QTest::newRow("name is empty") << "file"
                                       << "";
        // Seen from the store, this path leads to the source file itself, which is why the test
        // also checks the outside folder.
        QTest::newRow("name holds a slash") << "file"
                                            << "../outside/file";
        // Windows separates folders by a backslash too, so this is the same way out as in the row
        // before.
        QTest::newRow("name holds a backslash") << "file"
                                                << "..\\outside\\file";
        // A path with a drive letter does not depend on the store at all; it must be refused as a
        // name.
        QTest::newRow("name is a drive path") << "file"
                                              << "C:\\file";
    }
    void failedCopyLeavesStoreAsItWas() {
        QFETCH(QString, source);
        QFETCH(QString, name);
        QVERIFY(writeFile(m_outside + QStringLiteral("/file"), "source data"));
        // The length is given because the text holds a zero byte: 4 + 1 + 5 = 10. Without it the
        // array would end at "kept".
        QVERIFY(writeFile(m_store + QStringLiteral("/keep.txt"), QByteArray("kept\0bytes", 10)));
        QVERIFY(QDir(m_store).mkdir(QStringLiteral("sub")));
        // An empty column becomes a null path instead of the outside folder with a slash behind
        // it, which would name an existing folder.
        const QString sourcePath = source.isEmpty() ? QString() : m_outside + QLatin1Char('/') + source;
        const CopyOutcome outcome = copyIntoFolder({sourcePath, m_store, name});
        QCOMPARE(outcome.result, CopyOutcome::Result::Failed);
        QVERIFY(!outcome.reason.isEmpty());
        QCOMPARE(folderEntries(m_store), (QStringList{"keep.txt", "sub"}));
        QCOMPARE(readFile(m_store + QStringLiteral("/keep.txt")), QByteArray("kept\0bytes", 10));
        QCOMPARE(folderEntries(m_outside), QStringList{"file"});
        QCOMPARE(readFile(m_outside + QStringLiteral("/file")), QByteArray("source data"));
    }

    void pasteTakesNextFreeName_data() {
        QTest::addColumn<QStringList>("present"); // "name" a file, "name/" a folder
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("stored");
        QTest::newRow("free name") << QStringList{} << "a.txt"
                                   << "a.txt";
        QTest::newRow("taken") << QStringList{"a.txt"} << "a.txt"
                               << "a (2).txt";
        // Numbering begins at 2 and goes on past names in use: a.txt and a (2).txt are there, so
        // the paste becomes a (3).txt.
        QTest::newRow("first numbered taken") << QStringList{"a.txt", "a (2).txt"} << "a.txt"
                                              << "a (3).txt";
        // Windows file names normally compare without regard to case, so A.TXT occupies a.txt; the
        // new name keeps the spelling asked for.
        QTest::newRow("taken in another case") << QStringList{"A.TXT"} << "a.txt"
                                               << "a (2).txt";
        // The number goes before the last dot only, so .tar counts as part of the base name.
        QTest::newRow("several dots") << QStringList{"x.tar.gz"} << "x.tar.gz"
                                      << "x.tar (2).gz";
        QTest::newRow("taken by a folder") << QStringList{"a.txt/"} << "a.txt"
                                           << "a (2).txt";
    }
    void pasteTakesNextFreeName() {
        QFETCH(QStringList, present);
        QFETCH(QString, name);
        QFETCH(QString, stored);
        QStringList before;
        for (const QString& entry : present) {
            const bool folder = entry.endsWith(QLatin1Char('/'));
            const QString entryName = folder ? entry.chopped(1) : entry;
            const QString path = m_store + QLatin1Char('/') + entryName;
            // Each older file holds its own name, as in "older a.txt", so that the check at the
            // end can tell one from another.
            QVERIFY(folder ? QDir().mkdir(path) : writeFile(path, "older " + entry.toUtf8()));
            before << entryName;
        }
        const QString source = m_outside + QLatin1Char('/') + name;
        QVERIFY(writeFile(source, "pasted"));
        const CopyOutcome outcome =
            copyIntoFolder({source, m_store, name, CopyRequest::WhenTaken::NextFreeName});
        QVERIFY2(outcome.copied(), qPrintable(outcome.reason));
        QVERIFY(!outcome.replaced);
        QCOMPARE(readFile(m_store + QLatin1Char('/') + stored), QByteArray("pasted"));
        QStringList expected = before + QStringList{stored};
        // Both lists are sorted by the same rule, so the comparison depends on which names exist
        // and not on the order of the listing.
        expected.sort(Qt::CaseInsensitive);
        QStringList entries = folderEntries(m_store);
        entries.sort(Qt::CaseInsensitive);
        QCOMPARE(entries, expected);
        // Folders have no bytes to compare; for them the list of entries above is the check.
        for (const QString& entry : present)
            if (!entry.endsWith(QLatin1Char('/')))
                QCOMPARE(readFile(m_store + QLatin1Char('/') + entry), "older " + entry.toUtf8());
    }

    void folderArrivesWhole() {
        const QString tree = m_outside + QStringLiteral("/tree");
        // Nothing is ever put into tree/empty, so it can reach the copy only if folders are copied
        // for themselves and not just as parents of files.
        QVERIFY(makeFolders(m_outside, {"tree/sub/deeper", "tree/empty"}));
        QVERIFY(writeFile(tree + QStringLiteral("/a.txt"), "top file"));
        QVERIFY(writeFile(tree + QStringLiteral("/sub/b.bin"), QByteArray(5 * 1024 * 1024 + 3, 'b')));
        QVERIFY(writeFile(tree + QStringLiteral("/sub/deeper/Grüße.txt"), "deep"));
        const CopyOutcome outcome = copyIntoFolder({tree, m_store, QStringLiteral("tree")});
        QVERIFY2(outcome.copied(), qPrintable(outcome.reason));
        QVERIFY(outcome.folder);
        // Every entry of this tree is a plain file or folder that can be read, so none may be
        // reported as left out.
        QCOMPARE(outcome.skipped, QStringList());
        QCOMPARE(folderEntries(m_store), QStringList{"tree"}); // no temporary folder left over
        const QString copy = m_store + QStringLiteral("/tree");
        QCOMPARE(folderEntries(copy), (QStringList{"a.txt", "empty", "sub"}));
        QCOMPARE(readFile(copy + QStringLiteral("/a.txt")), QByteArray("top file"));
        QCOMPARE(readFile(copy + QStringLiteral("/sub/b.bin")), QByteArray(5 * 1024 * 1024 + 3, 'b'));
        QCOMPARE(readFile(copy + QStringLiteral("/sub/deeper/Grüße.txt")), QByteArray("deep"));
        QVERIFY(QFileInfo(copy + QStringLiteral("/empty")).isDir());
        QCOMPARE(folderEntries(copy + QStringLiteral("/empty")), QStringList());
    }

    void cancelledFolderCopyLeavesNothing() {
        const QString tree = m_outside + QStringLiteral("/tree");
        QVERIFY(makeFolders(m_outside, {"tree/sub"}));
        QVERIFY(writeFile(tree + QStringLiteral("/sub/b.bin"), QByteArray(5 * 1024 * 1024, 'b')));
        std::atomic_bool cancel{false};
        bool sawProgress = false;
        const CopyOutcome outcome = copyIntoFolder(
            {tree, m_store, QStringLiteral("tree")},
            [&](qint64, qint64) {
                sawProgress = true;
                // Setting the flag from within the progress call makes the cancel arrive while the
                // copy is under way, with no timing involved.
                cancel = true;
            },
            &cancel);
        // The flag is set nowhere else, so without a progress call the copy would have run to its
        // end.
        QVERIFY(sawProgress);
        QCOMPARE(outcome.result, CopyOutcome::Result::Cancelled);
        QCOMPARE(folderEntries(m_store), QStringList());
    }

private:
    // Held by pointer so that init() can put a new folder in place of the old one.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_store;
    QString m_outside;
};

// A QCoreApplication is enough here, since no test opens a window.
QTEST_GUILESS_MAIN(TestCopiesWin32)
#include "test_copies_win32.moc"
