// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "framework/Errors.h"
#include "settings/IniFile.h"
#include "support/TestFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <limits>

namespace {

// The message of the error that writing mainform/Left throws; empty when the write goes through.
QString refusalOf(IniFile& store) {
    // Only IniWriteError becomes text here. An exception of another type leaves the function, so
    // it cannot be taken for an ordinary refusal.
    try {
        // 99 differs from the Left=12 in the prepared file, so a write that slips through shows up
        // when the bytes are compared.
        store.writeInteger(QStringLiteral("mainform"), QStringLiteral("Left"), 99);
    } catch (const IniWriteError& e) {
        return e.message();
    }
    return {};
}

} // namespace

// QtTest runs each private slot as a test; where a slot has a partner ending in _data, it runs
// once per row of that table. The tests that touch files make their own QTemporaryDir, so no row
// sees what another one wrote.
class TestIniFile final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pathForExecutable_data() {
        QTest::addColumn<QString>("executable");
        QTest::addColumn<QString>("settings");
        QTest::newRow("no extension") << "/opt/lw/ledgewin"
                                      << "/opt/lw/ledgewin.ini";
        QTest::newRow("extension replaced") << "/opt/lw/Ledgewin.exe"
                                            << "/opt/lw/Ledgewin.ini";
        // Only the text after the last dot is replaced, so lw.tar.gz becomes lw.tar.ini and not
        // lw.ini.
        QTest::newRow("only the last extension") << "/opt/lw/lw.tar.gz"
                                                 << "/opt/lw/lw.tar.ini";
        // The dot must be looked for in the file name alone. Searching the whole path would cut at
        // the folder's dot and give /opt/a.ini.
        QTest::newRow("dot in a folder name is no extension") << "/opt/a.b/ledgewin"
                                                              << "/opt/a.b/ledgewin.ini";
        // Taking the leading dot as the start of an extension would leave no name at all and give
        // /opt/lw/.ini.
        QTest::newRow("leading dot of a hidden file is no extension") << "/opt/lw/.ledgewin"
                                                                      << "/opt/lw/.ledgewin.ini";
        QTest::newRow("at a drive's root") << "C:/Ledgewin.exe"
                                           << "C:/Ledgewin.ini";
    }
    void pathForExecutable() {
        QFETCH(QString, executable);
        QFETCH(QString, settings);
        // In the system's own separators: the path is shown to the user and handed to its calls.
        QCOMPARE(IniFile::pathForExecutable(executable), QDir::toNativeSeparators(settings));
    }

    // The default path is derived from the running executable, so the expected name follows the
    // name of the test binary; renaming that target means changing the expectation too.
    void defaultStoreSitsBesideTheExecutable() {
        IniFile store;
        const QFileInfo settings(store.path());
        QCOMPARE(settings.absolutePath(), QCoreApplication::applicationDirPath());
        QCOMPARE(settings.fileName(), QStringLiteral("test_ini_file.ini")); // test_ini_file[.exe]
        // Converting a path that already has native separators changes nothing, so equality shows
        // that the store did the conversion itself. Where the native separator is the forward
        // slash, this holds for any path.
        QCOMPARE(store.path(), QDir::toNativeSeparators(store.path()));
    }

    void readText_data() {
        QTest::addColumn<QByteArray>("file"); // a null array: no file at all
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        // No row stores this text, so getting it back can only mean that the default was used. It
        // must stay equal to the default that readText passes.
        const QString def = QStringLiteral("DEF");
        QTest::newRow("missing file") << QByteArray() << "settings"
                                      << "viewstyle" << def;
        QTest::newRow("missing section") << QByteArray("[other]\nviewstyle=r\n") << "settings"
                                         << "viewstyle" << def;
        // The stored name is a prefix of the one asked for, so a lookup that compares only the
        // shorter length would wrongly return r.
        QTest::newRow("missing key") << QByteArray("[settings]\nview=r\n") << "settings"
                                     << "viewstyle" << def;
        // The asked section exists but is empty. The search has to end at the [b] header instead
        // of running on to the viewstyle below it.
        QTest::newRow("key of another section")
            << QByteArray("[a]\n[settings]\n[b]\nviewstyle=r\n") << "settings"
            << "viewstyle" << def;
        QTest::newRow("names in any letter case") << QByteArray("[MainForm]\nLEFT=5\n") << "mainform"
                                                  << "left"
                                                  << "5";
        // Blanks go from around the section name, the key and the value, and the carriage return
        // goes with them, but the blank inside "v w" stays.
        QTest::newRow("CRLF and blanks around names and =")
            << QByteArray("[ a ]\r\n\t k \t= \t v w \t\r\n") << "a"
            << "k"
            << "v w";
        // A key that is there with nothing after the = counts as found: the result is the empty
        // string, not the default.
        QTest::newRow("present but empty") << QByteArray("[a]\nk=\n") << "a"
                                           << "k"
                                           << "";
        QTest::newRow("first of two equal keys") << QByteArray("[a]\nk=1\nK=2\n") << "a"
                                                 << "k"
                                                 << "1";
        QTest::newRow("commented out") << QByteArray("[a]\n;k=1\n#k=2\n") << "a"
                                       << "k" << def;
        QTest::newRow("only the first = splits") << QByteArray("[a]\nk=x=y\n") << "a"
                                                 << "k"
                                                 << "x=y";
        // Outer blanks are trimmed from a bare value, so quotes are what keeps them: the pair
        // comes off and the three characters blank, x, blank remain.
        QTest::newRow("quotes taken off") << QByteArray("[a]\nk=\" x \"\n") << "a"
                                          << "k"
                                          << " x ";
        QTest::newRow("unterminated last line") << QByteArray("[a]\nk=v") << "a"
                                                << "k"
                                                << "v";
        // An overlong value is cut without an error and does not fall back to the default.
        QTest::newRow("3000 characters cut at 2047")
            << QByteArray("[a]\nk=" + QByteArray(3000, 'x') + "\n") << "a"
            << "k" << QString(2047, QLatin1Char('x'));
    }
    void readText() {
        QFETCH(QByteArray, file);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("lw.ini"));
        // Null and empty differ here: a null array leaves the folder without a file, while an
        // empty one would create a file of no bytes.
        if (!file.isNull())
            QVERIFY(writeFile(path, file));
        IniFile store(path);
        QCOMPARE(store.readString(section, key, QStringLiteral("DEF")), expected);
    }

    // Each text is read as a number and twice as a flag. Text that parses gives the same flag
    // under both defaults, true unless the number is 0; text that does not parse gives 7 and lets
    // each flag fall back to its own default, hence false and true.
    void readNumbers_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("number"); // read with the default 7
        QTest::addColumn<bool>("flagDefFalse");
        QTest::addColumn<bool>("flagDefTrue");
        QTest::newRow("decimal") << "12" << 12 << true << true;
        QTest::newRow("zero") << "0" << 0 << false << false;
        QTest::newRow("negative") << "-5" << -5 << true << true;
        QTest::newRow("plus sign") << "+3" << 3 << true << true;
        QTest::newRow("not a number") << "abc" << 7 << false << true;
        QTest::newRow("0x1 hexadecimal") << "0x1" << 1 << true << true;
        // The prefix and the digits may be in either letter case: 1f is 16 + 15 = 31.
        QTest::newRow("0X1f hexadecimal") << "0X1f" << 31 << true << true;
        QTest::newRow("0x0 is false") << "0x0" << 0 << false << false;
        QTest::newRow("0x alone is no number") << "0x" << 7 << false << true;
        QTest::newRow("$10 hexadecimal") << "$10" << 16 << true << true;
        QTest::newRow("$ alone is no number") << "$" << 7 << false << true;
        // Hexadecimal text fills the 32 bits as a pattern, so 4294967295 comes out as 4294967295 -
        // 4294967296 = -1.
        QTest::newRow("32-bit hexadecimal wraps") << "$FFFFFFFF" << -1 << true << true;
        // This is 2 to the power 32 and needs a 33rd bit, so it is no number and the default 7 is
        // returned, not the low 32 bits, which would be 0.
        QTest::newRow("hexadecimal over 32 bits") << "0x100000000" << 7 << false << true;
        QTest::newRow("smallest") << "-2147483648" << std::numeric_limits<int>::min() << true << true;
        // Decimal text does not wrap as hexadecimal does: one past the largest int is rejected and
        // the default is used.
        QTest::newRow("beyond the largest") << "2147483648" << 7 << false << true;
        QTest::newRow("inner blank") << "1 2" << 7 << false << true;
        // Unlike readString, which returns the stored empty text, the number and flag reads treat
        // it as no number and use the default.
        QTest::newRow("empty") << "" << 7 << false << true;
    }
    void readNumbers() {
        QFETCH(QString, stored);
        QFETCH(int, number);
        QFETCH(bool, flagDefFalse);
        QFETCH(bool, flagDefTrue);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("lw.ini"));
        QVERIFY(writeFile(path, "[mainform]\nLeft=" + stored.toUtf8() + "\n"));
        IniFile store(path);
        QCOMPARE(store.readInteger(QStringLiteral("mainform"), QStringLiteral("Left"), 7), number);
        QCOMPARE(store.readBool(QStringLiteral("mainform"), QStringLiteral("Left"), false), flagDefFalse);
        QCOMPARE(store.readBool(QStringLiteral("mainform"), QStringLiteral("Left"), true), flagDefTrue);
    }

    void readsNeverCreateTheFile() {
        QTemporaryDir dir;
        IniFile store(dir.filePath(QStringLiteral("lw.ini")));
        QCOMPARE(
            store.readString(QStringLiteral("settings"), QStringLiteral("viewstyle"), QStringLiteral("l")),
            QStringLiteral("l"));
        QCOMPARE(store.readBool(QStringLiteral("mainform"), QStringLiteral("Saved"), false), false);
        // Hidden entries are listed too, so a lock or temporary file made by a read would fail
        // this as well as the settings file itself.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList());
    }

    void write_data() {
        QTest::addColumn<QByteArray>("before"); // a null array: no file
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("creates the file") << QByteArray() << "s"
                                          << "k"
                                          << "v" << QByteArray("[s]\nk=v\n");
        // Section [a] holds a key of the same name, which must keep its 1.
        QTest::newRow("replaces in place") << QByteArray("[a]\nk=1\n[s]\nk=old\nm=2\n") << "s"
                                           << "k"
                                           << "new" << QByteArray("[a]\nk=1\n[s]\nk=new\nm=2\n");
        // The line is kept up to the start of the value, with its indent, spelling and the blanks
        // around the =. The blanks after the old value go with it.
        QTest::newRow("replace keeps the name's spelling and blanks")
            << QByteArray("[S]\n  Key = old  \n") << "s"
            << "KEY"
            << "new" << QByteArray("[S]\n  Key = new\n");
        QTest::newRow("replaces an empty value") << QByteArray("[s]\nk=\n") << "s"
                                                 << "k"
                                                 << "v" << QByteArray("[s]\nk=v\n");
        // The new key goes right after the section's last key, so the blank line and the comment
        // stay with the [t] header they introduce.
        QTest::newRow("appends at the end of its section, before blank lines and comments")
            << QByteArray("[s]\nk=1\n\n; the t section\n[t]\nz=2\n") << "s"
            << "n"
            << "v" << QByteArray("[s]\nk=1\nn=v\n\n; the t section\n[t]\nz=2\n");
        QTest::newRow("appends below a header without keys") << QByteArray("[s]\n[t]\nz=2\n") << "s"
                                                             << "n"
                                                             << "v" << QByteArray("[s]\nn=v\n[t]\nz=2\n");
        QTest::newRow("appends a section at the end") << QByteArray("[a]\nx=1\n") << "s"
                                                      << "k"
                                                      << "v" << QByteArray("[a]\nx=1\n[s]\nk=v\n");
        // Without the added line end the new key would run into the old value and the line would
        // read x=1y=v.
        QTest::newRow("ends an unterminated last line first") << QByteArray("[a]\nx=1") << "a"
                                                              << "y"
                                                              << "v" << QByteArray("[a]\nx=1\ny=v\n");
        // The line end is taken from the file, so the break that was missing after x=1 and both
        // new lines are CRLF.
        QTest::newRow("section after an unterminated last line")
            << QByteArray("[a]\r\nx=1") << "s"
            << "k"
            << "v" << QByteArray("[a]\r\nx=1\r\n[s]\r\nk=v\r\n");
        QTest::newRow("CRLF file gets CRLF lines") << QByteArray("[a]\r\nx=1\r\n") << "a"
                                                   << "y"
                                                   << "v" << QByteArray("[a]\r\nx=1\r\ny=v\r\n");
        // The file mixes CRLF and LF and has no line end after z=9. Turning 12 into -3 must leave
        // all of that as it is, so line ends may not be normalised on a rewrite.
        QTest::newRow("hand-written file changes only in the one value")
            << QByteArray("; written by hand\r\n\r\n[Other]\r\nfoo = bar\n\n[mainform]\r\n"
                          "# position\r\nLeft = 12\r\nTop=7\r\n\r\n[tail]\nz=9")
            << "MAINFORM"
            << "left"
            << "-3"
            << QByteArray("; written by hand\r\n\r\n[Other]\r\nfoo = bar\n\n[mainform]\r\n"
                          "# position\r\nLeft = -3\r\nTop=7\r\n\r\n[tail]\nz=9");
        QTest::newRow("value with blanks at its ends is quoted") << QByteArray() << "s"
                                                                 << "k"
                                                                 << " v " << QByteArray("[s]\nk=\" v \"\n");
        // Reading takes off one pair of quotes, so a value that has its own needs a second pair;
        // stored bare, "v" would come back as v.
        QTest::newRow("value in quotes is quoted again") << QByteArray() << "s"
                                                         << "k"
                                                         << "\"v\"" << QByteArray("[s]\nk=\"\"v\"\"\n");
        QTest::newRow("empty value") << QByteArray() << "s"
                                     << "k"
                                     << "" << QByteArray("[s]\nk=\n");
    }
    void write() {
        QFETCH(QByteArray, before);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QByteArray, after);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("lw.ini"));
        if (!before.isNull())
            QVERIFY(writeFile(path, before));
        // The store is a temporary that is gone after this statement, and the read-back below uses
        // another one, so the value has to come from the file and not from anything remembered.
        IniFile(path).writeString(section, key, value);
        QCOMPARE(readFile(path), after);
        QCOMPARE(IniFile(path).readString(section, key, QStringLiteral("DEF")), value);
    }

    // The format cannot hold these; the write is refused before anything is touched.
    void unstorableWriteIsRefused_data() {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        // Written out, this would become two lines, k=a and a stray b, and the rest of the value
        // would be lost on reading.
        QTest::newRow("line break in the value") << "s"
                                                 << "k"
                                                 << "a\nb";
        QTest::newRow("carriage return in the value") << "s"
                                                      << "k"
                                                      << "a\rb";
        QTest::newRow("line break in the key") << "s"
                                               << "k\n"
                                               << "v";
        QTest::newRow("] in the section") << "s]x"
                                          << "k"
                                          << "v";
        // The line would be k=x=v, which reads back as key k with the value x=v because only the
        // first = splits. It would then answer for the wrong key.
        QTest::newRow("= in the key") << "s"
                                      << "k=x"
                                      << "v";
        QTest::newRow("key that reads as a comment") << "s"
                                                     << ";k"
                                                     << "v";
        QTest::newRow("key that reads as a section") << "s"
                                                     << "[k"
                                                     << "v";
        // Blanks around names are dropped on reading, so this section could not be told from plain
        // s.
        QTest::newRow("blank at the end of a name") << "s "
                                                    << "k"
                                                    << "v";
    }
    void unstorableWriteIsRefused() {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("lw.ini"));
        // The file already holds section s and key k, the names that several of the rows would be
        // misread as, so a write that lands there changes the bytes.
        QVERIFY(writeFile(path, "[s]\nk=old\n"));
        IniFile store(path);
        QVERIFY_THROWS_EXCEPTION(IniWriteError, store.writeString(section, key, value));
        QCOMPARE(readFile(path), QByteArray("[s]\nk=old\n"));
    }

    // A writer killed between creating its temporary file and renaming it leaves the file behind; the
    // next write clears it.
    void nextWriteRemovesAKilledWritersTemporary() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("lw.ini"));
        // Both leftovers start with the same prefix, so the cleanup has to look at the ending too:
        // this one goes and the one ending in keep stays.
        QVERIFY(writeFile(path + QStringLiteral(".tmp.Ab12Cd"), "[half"));
        QVERIFY(writeFile(path + QStringLiteral(".tmp.keep"), "not ours"));
        IniFile(path).writeString(QStringLiteral("s"), QStringLiteral("k"), QStringLiteral("v"));
        // The lock file is expected to remain after a successful write. The listing is sorted by
        // name, which fixes the order of the three entries.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList({QStringLiteral("lw.ini"), QStringLiteral("lw.ini.lock"),
                              QStringLiteral("lw.ini.tmp.keep")}));
    }

    // A settings file that is no regular file of bounded size is neither read nor written: the defaults
    // hold, every write is refused as one the system refuses (the user hears of it), and the file (or
    // what the link points at) is untouched, with nothing made beside it.
    void unusableFileIsLeftAlone_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("larger than the bound") << "big";
        QTest::newRow("folder") << "folder";
        // The link and the pipe are tried only where such entries can be made. A plain open for
        // reading of a pipe waits for a writer, and /dev/zero never ends, so a store that just
        // opened and read either one would hang.
        if (specialEntriesExist()) {
            QTest::newRow("link to /dev/zero") << "device";
            QTest::newRow("pipe") << "fifo";
        }
    }
    void unusableFileIsLeftAlone() {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("lw.ini"));
        // The start is a valid section with Left=12, so reading -1 shows that the file was turned
        // down and not that the key was missing. Its 19 bytes put the whole just above the bound.
        const QByteArray big = QByteArray("[mainform]\nLeft=12\n") + QByteArray(1024 * 1024, ';');
        if (kind == QLatin1String("big"))
            QVERIFY(writeFile(path, big));
        else if (kind == QLatin1String("folder"))
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("lw.ini")));
        else
            QVERIFY(makeSpecialEntry(kind, path, QString()));

        IniFile store(path);
        QCOMPARE(store.readInteger(QStringLiteral("mainform"), QStringLiteral("Left"), -1), -1);
        // The second attempt shows that the first refusal leaves nothing behind in the store that
        // would let a later write through or change the message.
        for (int attempt = 0; attempt < 2; ++attempt)
            QCOMPARE(refusalOf(store), QStringLiteral("Unable to write to ") + path);
        // The refused 99 must not be remembered by the store either.
        QCOMPARE(store.readInteger(QStringLiteral("mainform"), QStringLiteral("Left"), -1), -1);
        if (kind == QLatin1String("big"))
            QCOMPARE(readFile(path), big);
        if (kind == QLatin1String("device"))
            QCOMPARE(QFileInfo(path).symLinkTarget(), QStringLiteral("/dev/zero"));
        // QDir::System is needed for pipes and devices to be listed at all. The single entry also
        // shows that no lock file was made, unlike after a write that succeeds.
        QCOMPARE(
            QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList{QStringLiteral("lw.ini")});
    }

    // A file of exactly the bound is still a settings file, read and written.
    void fileAtTheBoundIsRead() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("lw.ini"));
        QByteArray text("[mainform]\nLeft=12\n");
        // The filler makes up the difference, 1048576 - 19 = 1048557 bytes, so header and filler
        // together are exactly the bound. It forms one long comment line.
        text += QByteArray(1024 * 1024 - text.size(), ';');
        QVERIFY(writeFile(path, text));
        IniFile store(path);
        QCOMPARE(store.readInteger(QStringLiteral("mainform"), QStringLiteral("Left"), -1), 12);
        // 34 is as long as 12, so the rewritten file is again exactly at the bound and the fresh
        // store below can still read it.
        store.writeInteger(QStringLiteral("mainform"), QStringLiteral("Left"), 34);
        QCOMPARE(IniFile(path).readInteger(QStringLiteral("mainform"), QStringLiteral("Left"), -1), 34);
    }
};

// This main creates a QCoreApplication without any GUI, which is enough here; applicationDirPath
// in the default path test depends on that object.
QTEST_GUILESS_MAIN(TestIniFile)
#include "test_ini_file.moc"
