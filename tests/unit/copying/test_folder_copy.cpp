// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// A dropped folder is copied as a whole tree: files with their data, links as links (never followed,
// also when they point out of the tree), special files and unreadable entries left out and listed, and
// a cancelled copy leaves nothing behind.
#include "copying/SafeCopy.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

// For every row init() builds the same source tree, with one entry of each kind the copy must
// treat in its own way, and an empty store beside it. copyTree() copies that tree to lwTemp/tree,
// and the tests then compare the store, the outcome's list of skipped entries and the file
// outside. copiesTree() looks at one path a row, so each row makes a full copy of its own.
// cleanup() has to undo the one mode that could stand in the way of removing the folder.
class TestFolderCopy final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void copiesTree_data();
    void copiesTree();
    void listsWhatWasLeftOut();
    void cancelLeavesNothing();

private:
    // With the defaults the copy runs to its end untold and cannot be cancelled;
    // cancelLeavesNothing() passes both arguments.
    CopyOutcome copyTree(const CopyProgress& progress = {}, const std::atomic_bool* cancel = nullptr) {
        return copyIntoFolder({m_tree, m_store, QStringLiteral("tree")}, progress, cancel);
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_tree;
    QString m_store;
    // The file outside the tree that the links point at; its content must never change.
    QString m_secret;
};

void TestFolderCopy::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_tree = m_dir->filePath(QStringLiteral("tree"));
    m_store = m_dir->filePath(QStringLiteral("lwTemp"));
    m_secret = m_dir->filePath(QStringLiteral("outside/secret"));
    QVERIFY(makeFolders(m_dir->path(), {"lwTemp", "outside", "tree/sub/deeper", "tree/empty"}));
    QVERIFY(writeFile(m_secret, "outside the tree"));
    QVERIFY(writeFile(m_tree + QStringLiteral("/a.txt"), "top file"));
    QVERIFY(writeFile(m_tree + QStringLiteral("/sub/b.bin"), QByteArray(5 * 1024 * 1024 + 3, 'b')));
    QVERIFY(writeFile(m_tree + QStringLiteral("/sub/deeper/tool"), "#!/bin/sh\n"));
    // 04755 is the set-user-id bit on top of rwxr-xr-x. listsWhatWasLeftOut() expects the first to
    // be dropped and the owner's execute bit to stay.
    QCOMPARE(::chmod(QFile::encodeName(m_tree + QStringLiteral("/sub/deeper/tool")).constData(), 04755), 0);
    // The link holds just the text "a.txt", and the copy must hold the same text, not a resolved
    // path.
    QVERIFY(QFile::link(QStringLiteral("a.txt"), m_tree + QStringLiteral("/inside-link")));
    QVERIFY(QFile::link(m_secret, m_tree + QStringLiteral("/sub/outside-link")));
    // A relative link counts from the folder it lies in: from the copy in lwTemp/tree this text
    // leads to outside/secret, so following it there would reach the file.
    QVERIFY(QFile::link(QStringLiteral("../../outside/secret"), m_tree + QStringLiteral("/relative-out")));
    // Opening a FIFO for reading blocks until a writer comes, and here none does; a copy that
    // opened it like a file would hang.
    QCOMPARE(::mkfifo(QFile::encodeName(m_tree + QStringLiteral("/sub/fifo")).constData(), 0600), 0);
    QVERIFY(writeFile(m_tree + QStringLiteral("/unreadable"), "secret"));
    // The mode goes to 0 only after the content is written, since afterwards an ordinary user
    // could not open the file.
    QCOMPARE(::chmod(QFile::encodeName(m_tree + QStringLiteral("/unreadable")).constData(), 0), 0);
}

// QtTest calls this after each row, also after a failed one, while m_tree still names that row's
// tree.
void TestFolderCopy::cleanup() {
    // So that the temporary folder can be removed.
    ::chmod(QFile::encodeName(m_tree + QStringLiteral("/unreadable")).constData(), 0600);
}

void TestFolderCopy::copiesTree_data() {
    QTest::addColumn<QString>("path");        // inside the copied tree
    QTest::addColumn<QString>("kind");        // file, link, folder or absent
    QTest::addColumn<QByteArray>("expected"); // a file's content or a link's target
    QTest::newRow("top file") << "a.txt"
                              << "file" << QByteArray("top file");
    QTest::newRow("file in a subfolder, larger than a chunk")
        << "sub/b.bin"
        << "file" << QByteArray(5 * 1024 * 1024 + 3, 'b');
    QTest::newRow("empty folder") << "empty"
                                  << "folder" << QByteArray();
    QTest::newRow("link inside the tree") << "inside-link"
                                          << "link" << QByteArray("a.txt");
    // QtTest fills the rows before init() has made the folder, so the path is not known yet;
    // copiesTree() puts m_secret in place of "@secret".
    QTest::newRow("absolute link out of the tree stays a link")
        << "sub/outside-link"
        << "link" << QByteArray("@secret"); // the absolute path of the file outside
    QTest::newRow("relative link out of the tree stays a link")
        << "relative-out"
        << "link" << QByteArray("../../outside/secret");
    QTest::newRow("FIFO left out") << "sub/fifo"
                                   << "absent" << QByteArray();
}

void TestFolderCopy::copiesTree() {
    QFETCH(QString, path);
    QFETCH(QString, kind);
    QFETCH(QByteArray, expected);
    const CopyOutcome outcome = copyTree();
    QVERIFY2(outcome.copied(), qPrintable(outcome.reason));
    QVERIFY(outcome.folder);
    QCOMPARE(folderEntries(m_store), QStringList{"tree"}); // no temporary folder left over

    const QString copied = m_store + QStringLiteral("/tree/") + path;
    const QFileInfo info(copied);
    if (kind == QLatin1String("file")) {
        // isFile() follows links, so a link to a file would pass without the second question.
        QVERIFY(info.isFile() && !info.isSymLink());
        QCOMPARE(readFile(copied), expected);
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(info.isDir() && !info.isSymLink());
        QCOMPARE(folderEntries(copied), QStringList());
    } else if (kind == QLatin1String("link")) {
        QVERIFY(info.isSymLink());
        // The stored text of the link is compared, not what it leads to, so a link rewritten to
        // another path fails even if it reaches the same file.
        QCOMPARE(linkText(copied), expected == "@secret" ? QFile::encodeName(m_secret) : expected);
    } else {
        // exists() also follows links and says no for a dangling one; only isSymLink() would
        // notice that such a link was left there.
        QVERIFY(!info.exists() && !info.isSymLink());
    }
    // Nothing outside the tree was copied or changed.
    QCOMPARE(readFile(m_secret), QByteArray("outside the tree"));
}

void TestFolderCopy::listsWhatWasLeftOut() {
    const CopyOutcome outcome = copyTree();
    QVERIFY(outcome.copied());
    QVERIFY2(outcome.skipped.contains(QStringLiteral("sub/fifo: special file")),
             qPrintable(outcome.skipped.join(QLatin1Char('|'))));
    // A set-id bit never comes along; execute bits do.
    QCOMPARE(QString::number(modeOf(m_store + QStringLiteral("/tree/sub/deeper/tool")) & 07000, 8),
             QStringLiteral("0"));
    // 0100 is the owner's execute bit.
    QVERIFY(modeOf(m_store + QStringLiteral("/tree/sub/deeper/tool")) & 0100);
    // The checks up to here hold for root as well; the mode 0 file is an obstacle to other users
    // only.
    if (::geteuid() == 0)
        QSKIP("running as root, which reads files whatever their mode: the unreadable file was copied");
    // Exactly the FIFO and the unreadable file: the three links are copied as links and must not
    // be listed.
    QCOMPARE(outcome.skipped.size(), 2);
    QVERIFY2(outcome.skipped.contains(QStringLiteral("unreadable: ") + qt_error_string(EACCES)),
             qPrintable(outcome.skipped.join(QLatin1Char('|'))));
    QVERIFY(!QFileInfo::exists(m_store + QStringLiteral("/tree/unreadable")));
}

void TestFolderCopy::cancelLeavesNothing() {
    std::atomic_bool cancel{false};
    bool sawProgress = false;
    // The lower bound in the callback is 5242883 bytes of b.bin, 8 of a.txt and 10 of tool,
    // 5242901 together. The 6 bytes of the unreadable file may be counted or not, hence no exact
    // figure.
    const CopyOutcome outcome = copyTree(
        [&](qint64 done, qint64 total) {
            // The total counts every regular file of the tree before the first byte moves.
            QVERIFY(total >= 5 * 1024 * 1024 + 3 + 8 + 10);
            QVERIFY(done <= total);
            // A failed check above returns from the callback only, so this stays false unless some
            // call passes both.
            sawProgress = true;
            cancel = true;
        },
        &cancel);
    QVERIFY(sawProgress);
    QCOMPARE(outcome.result, CopyOutcome::Result::Cancelled);
    // Not even an empty tree folder may remain after the cancel.
    QCOMPARE(folderEntries(m_store), QStringList());
}

QTEST_GUILESS_MAIN(TestFolderCopy)
#include "test_folder_copy.moc"
