// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// Making the store folder on Windows reports the system's own error code, the number the user is shown.
#include "platform/MakeDirectory.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Each row puts a file, a folder or nothing at the target path, calls makeDirectory once and
// compares the returned code, where 0 means made. A second check looks at the disk, so that the
// code and what is really there have to agree.
class TestWin32MakeDirectory final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void reportsTheWindowsCode_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("code");
        QTest::newRow("made") << QString() << QStringLiteral("lwTemp") << 0;
        // Windows gives 183, ERROR_ALREADY_EXISTS, for a file and for a folder alike, so the code
        // alone does not tell which one is in the way.
        QTest::newRow("a file has the name") << QStringLiteral("file") << QStringLiteral("lwTemp") << 183;
        QTest::newRow("the folder is there") << QStringLiteral("folder") << QStringLiteral("lwTemp") << 183;
        // Only the last folder of a path is made: with missing absent the call gives 3,
        // ERROR_PATH_NOT_FOUND, and creates nothing.
        QTest::newRow("no folder above") << QString() << QStringLiteral("missing/lwTemp") << 3;
    }
    void reportsTheWindowsCode() {
        QFETCH(QString, before);
        QFETCH(QString, path);
        QFETCH(int, code);
        QTemporaryDir root;
        const QString target = root.filePath(path);
        if (before == QLatin1String("file")) {
            QFile file(target);
            QVERIFY(file.open(QIODevice::WriteOnly));
        } else if (before == QLatin1String("folder")) {
            QVERIFY(QDir().mkdir(target));
        }
        QCOMPARE(platform::makeDirectory(QDir::toNativeSeparators(target)), code);
        // A folder is expected after success or where one stood before; a file in the way must
        // still be a file.
        QCOMPARE(QFileInfo(target).isDir(), code == 0 || before == QLatin1String("folder"));
    }
};

QTEST_GUILESS_MAIN(TestWin32MakeDirectory)
#include "test_win32_make_directory.moc"
