// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// Opening through the shell: a double-click starts the item in the folder it lies in, the Enter key
// names none (the program then starts in the bar's own folder). The item is a program that records
// where it was started.
#include "launching/ItemLauncher.h"
#include "platform/ShellOpen.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestWin32ShellOpen final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY(platform::shellOpensItems()); }

    void startFolder_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<bool>("inStore");
        QTest::newRow("double-click: the item's folder") << int(StartFolder::ItemsFolder) << true;
        QTest::newRow("Enter: no folder named") << int(StartFolder::NoneNamed) << false;
    }
    void startFolder() {
        QFETCH(int, start);
        QFETCH(bool, inStore);
        const QTemporaryDir store(QDir::tempPath() + QStringLiteral("/lw store XXXXXX"));
        QVERIFY(store.isValid());
        const QString program = store.filePath(QStringLiteral("recorder.exe"));
        // Built beside this test.
        QVERIFY(QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/cwd_recorder.exe"),
                            program));
        QVERIFY(QDir::current() != QDir(store.path())); // else the folder proves nothing

        DesktopLauncher launcher;
        openItem(QFileInfo(program), launcher, StartFolder(start));

        QFile record(store.filePath(QStringLiteral("cwd.txt")));
        QTRY_VERIFY_WITH_TIMEOUT(record.exists(), 20000);
        QVERIFY(record.open(QIODevice::ReadOnly));
        const QByteArray bytes = record.readAll();
        const QString folder = QString::fromWCharArray(reinterpret_cast<const wchar_t*>(bytes.constData()),
                                                       bytes.size() / qsizetype(sizeof(wchar_t)));
        const QString expected = QDir::toNativeSeparators(inStore ? store.path() : QDir::currentPath());
        QCOMPARE(folder.toLower(), expected.toLower());
    }

    // A file the shell has no action for is refused, not run.
    void unknownFileIsRefused() {
        const QTemporaryDir store;
        const QString odd = store.filePath(QStringLiteral("data.lwnoassoc"));
        QFile file(odd);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QVERIFY(!platform::shellOpenItem(odd, store.path()));
    }
};

QTEST_MAIN(TestWin32ShellOpen)
#include "test_win32_shell_open.moc"
