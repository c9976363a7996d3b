// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// Windows names are UTF-16 with any unit, an unpaired surrogate included: their byte form goes back to
// the same name, keeps ASCII and UTF-8 as they are, and a file of such a name is listed, opened and
// removed under its own name.
#include "platform/FileTransfer.h"
#include "platform/NativeName.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <windows.h>

// Checks the name conversion first on strings alone, in both directions, and then against the
// disk. The disk case makes a file through the wide Windows call, finds it again through the
// fileio functions by its byte name, and removes it by that name. The wide path is kept to confirm
// the result without relying on the conversion under test.
class TestWin32NativeName final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void roundTrip_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("native");
        QTest::newRow("ASCII") << QStringLiteral("notes.txt") << QByteArray("notes.txt");
        // The umlaut and sharp s take two bytes each, U+6587 takes three, and U+1F600, a surrogate
        // pair in UTF-16, becomes one four-byte sequence rather than two of three bytes.
        QTest::newRow("two to four bytes") << QStringLiteral("Gr\u00f6\u00df \u6587 \U0001F600")
                                           << QByteArray("Gr\xc3\xb6\xc3\x9f \xe6\x96\x87 \xf0\x9f\x98\x80");
        // A lone surrogate is written by the three-byte pattern: 0xD83D splits into the bits 1101,
        // 100000 and 111101, giving ED A0 BD. Strict UTF-8 refuses this, so an ordinary converter
        // would lose the unit.
        QTest::newRow("lone high surrogate")
            << QString(QChar(0xD83D)) + QLatin1Char('x') << QByteArray("\xed\xa0\xbdx");
        QTest::newRow("lone low surrogate at the end")
            << QStringLiteral("a") + QChar(0xDE00) << QByteArray("a\xed\xb8\x80");
        // Low before high is no pair, so each unit keeps its own three bytes.
        QTest::newRow("pair reversed")
            << QString(QChar(0xDE00)) + QChar(0xD83D) << QByteArray("\xed\xb8\x80\xed\xa0\xbd");
        // A name may really hold U+FFFD, and it must come back as itself, not be taken for a
        // failed conversion.
        QTest::newRow("real U+FFFD") << QStringLiteral("\uFFFD") << QByteArray("\xef\xbf\xbd");
        // A decoder that drops a leading byte-order mark would give back a different name.
        QTest::newRow("byte-order mark first") << QStringLiteral("\uFEFFx") << QByteArray("\xef\xbb\xbfx");
    }
    void roundTrip() {
        QFETCH(QString, name);
        QFETCH(QByteArray, native);
        QCOMPARE(platform::nativeName(name), native);
        QCOMPARE(platform::nameFromNative(native), name);
    }

    void bytesNotMadeHereShowAsReplacement() {
        // Not a form nativeName makes: each byte that starts no character is one U+FFFD.
        QCOMPARE(platform::nameFromNative(QByteArray("caf\xe9")), QStringLiteral("caf\uFFFD"));
        // C0 AF is an overlong spelling of the slash. It must not decode to one, as that would put
        // a separator into a name, so both bytes are replaced.
        QCOMPARE(platform::nameFromNative(QByteArray("a\xc0\xaf")), QStringLiteral("a\uFFFD\uFFFD"));
    }

    void fileIsListedAndRemovedUnderItsName_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        QTest::newRow("outside the BMP") << QStringLiteral("😀 café.txt") << QStringLiteral("😀 café.txt");
        QTest::newRow("unpaired surrogate")
            << QStringLiteral("odd") + QChar(0xD800) + QStringLiteral(".txt") << QStringLiteral("odd�.txt");
    }
    void fileIsListedAndRemovedUnderItsName() {
        QFETCH(QString, name);
        QFETCH(QString, shown);
        QTemporaryDir root;
        QVERIFY(root.isValid());
        const std::wstring path =
            QDir::toNativeSeparators(root.path() + QLatin1Char('/') + name).toStdWString();
        const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
        // Only the surrogate row may be skipped; a failure to create the other name is a test
        // failure at the next check.
        if (file == INVALID_HANDLE_VALUE && QTest::currentDataTag() == QByteArrayView("unpaired surrogate"))
            QSKIP(qPrintable(QStringLiteral("the file system cannot hold this name (error %1); Wine keeps "
                                            "names as UTF-8 on the host")
                                 .arg(GetLastError())));
        QVERIFY(file != INVALID_HANDLE_VALUE);
        // The file was opened with share mode 0, so it could not be opened for reading below while
        // this handle remained.
        CloseHandle(file);
        fileio::Error error;
        const fileio::Handle folder = fileio::openFolder(root.path(), error);
        QVERIFY(folder.isOpen());
        const std::vector<std::string> names = fileio::listFolder(folder, error);
        QVERIFY(!error);
        QCOMPARE(names.size(), size_t(1));
        QCOMPARE(platform::nameFromNative(names.front()), name);
        // The name read back keeps the surrogate, while the shown form has U+FFFD in its place.
        // The shown form therefore cannot be used to find the file.
        QCOMPARE(platform::shownName(name), shown);
        fileio::Info info;
        QVERIFY(fileio::openFileForReadingAt(folder, names.front(), info, error).isOpen());
        // A false result means no error here. The attributes are then asked for by the wide path,
        // to see that the file itself has gone.
        QVERIFY(!fileio::removeTreeAt(folder, names.front()));
        QCOMPARE(GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES);
    }
};

QTEST_GUILESS_MAIN(TestWin32NativeName)
#include "test_win32_native_name.moc"
