// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// The store folder on Windows: its path in Windows notation, and a folder that cannot be made shows
// the system's own error code (183 for a file of that name).
#include "store/StoreFolder.h"
#include "support/RecordingFeedback.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestStoreFolderWin32 final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tempDir_data() {
        QTest::addColumn<QString>("exePath");
        QTest::addColumn<QString>("tempDir");
        QTest::newRow("nested, as Qt gives it") << "C:/Tools/Bar/bar.exe"
                                                << "C:\\Tools\\Bar\\lwTemp";
        QTest::newRow("nested, backslashes") << "C:\\Tools\\Bar\\bar.exe"
                                             << "C:\\Tools\\Bar\\lwTemp";
        QTest::newRow("root of a drive") << "C:\\bar.exe"
                                         << "C:\\lwTemp";
        QTest::newRow("mixed separators") << "E:/a b\\c.d/bar.exe"
                                          << "E:\\a b\\c.d\\lwTemp";
    }
    void tempDir() {
        QFETCH(QString, exePath);
        QTEST(tempDirFor(exePath), "tempDir");
    }

    void setUp_data() {
        QTest::addColumn<bool>("plainFile");
        QTest::addColumn<QString>("message"); // empty: none, the store folder is shown
        QTest::newRow("missing: created") << false << QString();
        QTest::newRow("a file named lwTemp") << true << "Error: Directory creation failed with error 183";
    }
    void setUp() {
        QFETCH(bool, plainFile);
        QFETCH(QString, message);
        const QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString tempDir = tempDirFor(dir.filePath(QStringLiteral("Ledgewin.exe")));
        if (plainFile) {
            QFile file(tempDir);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        SystemFolderOps ops;
        RecordingFeedback feedback;
        const QString root = setUpStoreFolder(tempDir, ops, feedback, QStringLiteral("Ledgewin"));
        if (message.isEmpty()) {
            QCOMPARE(root, tempDir);
            QVERIFY(ops.directoryExists(tempDir));
            QVERIFY(feedback.boxes.empty());
            QCOMPARE(feedback.beeps, 0);
        } else {
            QCOMPARE(root, desktopFolder());
            QCOMPARE(feedback.beeps, 1);
            QCOMPARE(feedback.boxes.size(), size_t(1));
            QCOMPARE(feedback.boxes[0].text, message);
        }
    }
};

QTEST_GUILESS_MAIN(TestStoreFolderWin32)
#include "test_store_folder_win32.moc"
