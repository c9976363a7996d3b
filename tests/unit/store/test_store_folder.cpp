// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "framework/UserFeedback.h"
#include "store/StoreFolder.h"
#include "support/RecordingFeedback.h"
#include "support/TestFiles.h"

#include <QtTest>

#include <unistd.h>

namespace {

// A file system whose answers the test chooses, counting the creations asked for.
class FakeFolderOps final : public StoreFolderOps {
public:
    // Stays as the test set it: a successful createDirectory() does not turn it true.
    bool exists = false;
    // 0 means created; anything else is an errno value.
    int createResult = 0;
    int creations = 0;
    QString createdPath;

    bool directoryExists(const QString&) const override { return exists; }
    // Counts and records before answering, so a refused creation leaves its trace too.
    int createDirectory(const QString& path) override {
        ++creations;
        createdPath = path;
        return createResult;
    }
};

} // namespace

class TestStoreFolder final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tempDirFromExePath_data() {
        QTest::addColumn<QString>("exePath");
        QTest::addColumn<QString>("tempDir");
        QTest::newRow("nested folder") << "/opt/tools/bar/ledgewin"
                                       << "/opt/tools/bar/lwTemp";
        // The one slash is both the root and the divider, so neither "lwTemp" nor "//lwTemp" will
        // do.
        QTest::newRow("root folder: one separator") << "/ledgewin"
                                                    << "/lwTemp";
        QTest::newRow("name with dots and spaces") << "/home/a b/my.apps/ledgewin.bin"
                                                   << "/home/a b/my.apps/lwTemp";
        QTest::newRow("dot in a folder name only") << "/x.y/ledgewin"
                                                   << "/x.y/lwTemp";
        QTest::newRow("no separator at all") << "ledgewin"
                                             << "lwTemp";
    }
    void tempDirFromExePath() {
        QFETCH(QString, exePath);
        QFETCH(QString, tempDir);
        QCOMPARE(tempDirFor(exePath), tempDir);
    }

    void setUpSequence_data() {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<int>("createResult");
        QTest::addColumn<int>("creations");
        QTest::addColumn<QString>("message"); // empty: no beep, no box
        QTest::addColumn<bool>("showsStore");
        QTest::newRow("present: used as it is") << true << 0 << 0 << QString() << true;
        QTest::newRow("missing: created") << false << 0 << 1 << QString() << true;
        // A plain file is no directory, so the first question is answered false and the creation
        // then fails on the taken name. The 17 here and the 13 below are the Linux values of
        // EEXIST and EACCES.
        QTest::newRow("a plain file of that name")
            << false << int(EEXIST) << 1 << "Error: Directory creation failed with error 17" << false;
        QTest::newRow("access denied")
            << false << int(EACCES) << 1 << "Error: Directory creation failed with error 13" << false;
    }
    void setUpSequence() {
        QFETCH(bool, exists);
        QFETCH(int, createResult);
        QFETCH(int, creations);
        QFETCH(QString, message);
        QFETCH(bool, showsStore);
        const QString tempDir = QStringLiteral("/opt/bar/lwTemp");
        FakeFolderOps ops;
        ops.exists = exists;
        ops.createResult = createResult;
        RecordingFeedback feedback;

        const QString root = setUpStoreFolder(tempDir, ops, feedback, QStringLiteral("Ledgewin"));

        QCOMPARE(ops.creations, creations);
        // Without a creation createdPath is still null, so there is nothing to compare.
        if (creations)
            QCOMPARE(ops.createdPath, tempDir);
        // After a failed creation the desktop folder takes the store folder's place.
        QCOMPARE(root, showsStore ? tempDir : desktopFolder());
        if (message.isEmpty()) {
            QCOMPARE(feedback.beeps, 0);
            QVERIFY(feedback.boxes.empty());
        } else {
            QCOMPARE(feedback.beeps, 1);
            QCOMPARE(feedback.boxes.size(), size_t(1));
            QCOMPARE(feedback.boxes[0].caption, QStringLiteral("Ledgewin"));
            QCOMPARE(feedback.boxes[0].text, message);
            QCOMPARE(feedback.boxes[0].icon, MessageIcon::None);
        }
    }

    // The real operations give the codes the message shows.
    void systemOperations() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        SystemFolderOps ops;

        const QString fresh = dir.filePath(QStringLiteral("lwTemp"));
        QVERIFY(!ops.directoryExists(fresh));
        QCOMPARE(ops.createDirectory(fresh), 0);
        QVERIFY(ops.directoryExists(fresh));
        // Making a folder that exists is an error, not a quiet success, which is why the set-up
        // has to ask directoryExists() first.
        QCOMPARE(ops.createDirectory(fresh), EEXIST);

        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("other")));
        const QString plainFile = dir.filePath(QStringLiteral("other/lwTemp"));
        QVERIFY(writeFile(plainFile));
        QVERIFY(!ops.directoryExists(plainFile));
        QCOMPARE(ops.createDirectory(plainFile), EEXIST);

        QCOMPARE(ops.createDirectory(dir.filePath(QStringLiteral("no/such/parent"))), ENOENT);

        // QSKIP leaves the function, so checks that also hold for root belong above this point.
        if (::geteuid() == 0)
            QSKIP("root is never denied access; the rest needs an ordinary user");
        const QString locked = dir.filePath(QStringLiteral("locked"));
        QVERIFY(QDir().mkdir(locked));
        // Without the write permission the folder can be searched but takes no new entry.
        QVERIFY(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner));
        QCOMPARE(ops.createDirectory(locked + QStringLiteral("/lwTemp")), EACCES);
    }
};

QTEST_APPLESS_MAIN(TestStoreFolder)
#include "test_store_folder.moc"
