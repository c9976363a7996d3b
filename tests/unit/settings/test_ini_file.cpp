// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "framework/Errors.h"
#include "settings/IniFile.h"
#include "support/TestFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <fcntl.h>
#include <limits>
#include <optional>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Root ignores permission bits. For as long as it lives, this makes the test process an ordinary user
// (nobody) so that a read-only file or folder refuses it as it would refuse the program.
class Unprivileged final {
public:
    static constexpr uid_t Nobody = 65534;
    Unprivileged() {
        if (::geteuid() == 0)
            m_active = ::setegid(Nobody) == 0 && ::seteuid(Nobody) == 0;
        else
            m_active = true;
    }
    ~Unprivileged() {
        if (::getuid() == 0) {
            [[maybe_unused]] const int u = ::seteuid(0);
            [[maybe_unused]] const int g = ::setegid(0);
        }
    }
    bool active() const { return m_active; }

private:
    bool m_active = false;
};

// Gives a path to the user that Unprivileged turns into, when running as root.
void giveToNobody(const QString& path) {
    if (::geteuid() == 0)
        QCOMPARE(::chown(QFile::encodeName(path).constData(), Unprivileged::Nobody, Unprivileged::Nobody), 0);
}

// The message of the error that writing mainform/Left throws; empty when the write goes through.
QString refusalOf(IniFile& store) {
    try {
        store.writeInteger(QStringLiteral("mainform"), QStringLiteral("Left"), 99);
    } catch (const IniWriteError& e) {
        return e.message();
    }
    return {};
}

} // namespace

enum class Refusal { ReadOnlyFile, ReadOnlyFolder, LockedByAnotherCopy, DiskFull, FolderIsAFile };
Q_DECLARE_METATYPE(Refusal)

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
        QTest::newRow("only the last extension") << "/opt/lw/lw.tar.gz"
                                                 << "/opt/lw/lw.tar.ini";
        QTest::newRow("dot in a folder name is no extension") << "/opt/a.b/ledgewin"
                                                              << "/opt/a.b/ledgewin.ini";
        QTest::newRow("leading dot of a hidden file is no extension") << "/opt/lw/.ledgewin"
                                                                      << "/opt/lw/.ledgewin.ini";
    }
    void pathForExecutable() {
        QFETCH(QString, executable);
        QFETCH(QString, settings);
        QCOMPARE(IniFile::pathForExecutable(executable), settings);
    }

    void defaultStoreSitsBesideTheExecutable() {
        IniFile store;
        QCOMPARE(store.path(), QCoreApplication::applicationFilePath() + QStringLiteral(".ini"));
    }

    void readText_data() {
        QTest::addColumn<QByteArray>("file"); // a null array: no file at all
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        const QString def = QStringLiteral("DEF");
        QTest::newRow("missing file") << QByteArray() << "settings"
                                      << "viewstyle" << def;
        QTest::newRow("missing section") << QByteArray("[other]\nviewstyle=r\n") << "settings"
                                         << "viewstyle" << def;
        QTest::newRow("missing key") << QByteArray("[settings]\nview=r\n") << "settings"
                                     << "viewstyle" << def;
        QTest::newRow("key of another section")
            << QByteArray("[a]\n[settings]\n[b]\nviewstyle=r\n") << "settings"
            << "viewstyle" << def;
        QTest::newRow("names in any letter case") << QByteArray("[MainForm]\nLEFT=5\n") << "mainform"
                                                  << "left"
                                                  << "5";
        QTest::newRow("CRLF and blanks around names and =")
            << QByteArray("[ a ]\r\n\t k \t= \t v w \t\r\n") << "a"
            << "k"
            << "v w";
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
        QTest::newRow("quotes taken off") << QByteArray("[a]\nk=\" x \"\n") << "a"
                                          << "k"
                                          << " x ";
        QTest::newRow("unterminated last line") << QByteArray("[a]\nk=v") << "a"
                                                << "k"
                                                << "v";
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
        if (!file.isNull())
            QVERIFY(writeFile(path, file));
        IniFile store(path);
        QCOMPARE(store.readString(section, key, QStringLiteral("DEF")), expected);
    }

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
        QTest::newRow("0X1f hexadecimal") << "0X1f" << 31 << true << true;
        QTest::newRow("0x0 is false") << "0x0" << 0 << false << false;
        QTest::newRow("0x alone is no number") << "0x" << 7 << false << true;
        QTest::newRow("$10 hexadecimal") << "$10" << 16 << true << true;
        QTest::newRow("$ alone is no number") << "$" << 7 << false << true;
        QTest::newRow("32-bit hexadecimal wraps") << "$FFFFFFFF" << -1 << true << true;
        QTest::newRow("hexadecimal over 32 bits") << "0x100000000" << 7 << false << true;
        QTest::newRow("smallest") << "-2147483648" << std::numeric_limits<int>::min() << true << true;
        QTest::newRow("beyond the largest") << "2147483648" << 7 << false << true;
        QTest::newRow("inner blank") << "1 2" << 7 << false << true;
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
        QTest::newRow("replaces in place") << QByteArray("[a]\nk=1\n[s]\nk=old\nm=2\n") << "s"
                                           << "k"
                                           << "new" << QByteArray("[a]\nk=1\n[s]\nk=new\nm=2\n");
        QTest::newRow("replace keeps the name's spelling and blanks")
            << QByteArray("[S]\n  Key = old  \n") << "s"
            << "KEY"
            << "new" << QByteArray("[S]\n  Key = new\n");
        QTest::newRow("replaces an empty value") << QByteArray("[s]\nk=\n") << "s"
                                                 << "k"
                                                 << "v" << QByteArray("[s]\nk=v\n");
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
        QTest::newRow("ends an unterminated last line first") << QByteArray("[a]\nx=1") << "a"
                                                              << "y"
                                                              << "v" << QByteArray("[a]\nx=1\ny=v\n");
        QTest::newRow("section after an unterminated last line")
            << QByteArray("[a]\r\nx=1") << "s"
            << "k"
            << "v" << QByteArray("[a]\r\nx=1\r\n[s]\r\nk=v\r\n");
        QTest::newRow("CRLF file gets CRLF lines") << QByteArray("[a]\r\nx=1\r\n") << "a"
                                                   << "y"
                                                   << "v" << QByteArray("[a]\r\nx=1\r\ny=v\r\n");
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
        IniFile(path).writeString(section, key, value);
        QCOMPARE(readFile(path), after);
        QCOMPARE(IniFile(path).readString(section, key, QStringLiteral("DEF")), value);
    }

    // The format cannot hold these; the write is refused before anything is touched.
    void unstorableWriteIsRefused_data() {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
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
        QTest::newRow("= in the key") << "s"
                                      << "k=x"
                                      << "v";
        QTest::newRow("key that reads as a comment") << "s"
                                                     << ";k"
                                                     << "v";
        QTest::newRow("key that reads as a section") << "s"
                                                     << "[k"
                                                     << "v";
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
        QVERIFY(writeFile(path, "[s]\nk=old\n"));
        IniFile store(path);
        QVERIFY_THROWS_EXCEPTION(IniWriteError, store.writeString(section, key, value));
        QCOMPARE(readFile(path), QByteArray("[s]\nk=old\n"));
    }

    // A settings file that is a link is written where the link points and stays a link, also when
    // nothing is there yet; an existing file keeps its permissions.
    void writeKeepsPermissionsAndLinks_data() {
        QTest::addColumn<bool>("targetExists");
        QTest::newRow("link to a file") << true;
        QTest::newRow("link that leads nowhere yet") << false;
    }
    void writeKeepsPermissionsAndLinks() {
        QFETCH(bool, targetExists);
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("real.ini"));
        const QString link = dir.filePath(QStringLiteral("lw.ini"));
        if (targetExists) {
            QVERIFY(writeFile(target, "[s]\nk=1\n"));
            QCOMPARE(::chmod(QFile::encodeName(target).constData(), 0640), 0);
        }
        QVERIFY(QFile::link(target, link));
        IniFile(link).writeString(QStringLiteral("s"), QStringLiteral("k"), QStringLiteral("2"));
        QCOMPARE(linkText(link), QFile::encodeName(target));
        QCOMPARE(readFile(target), QByteArray("[s]\nk=2\n"));
        if (targetExists)
            QCOMPARE(modeOf(target), 0640u);
    }

    void refusedWrite_data() {
        QTest::addColumn<Refusal>("refusal");
        QTest::newRow("read-only file") << Refusal::ReadOnlyFile;
        QTest::newRow("read-only folder") << Refusal::ReadOnlyFolder;
        QTest::newRow("locked by another copy") << Refusal::LockedByAnotherCopy;
        QTest::newRow("disk full") << Refusal::DiskFull;
        QTest::newRow("folder is a file") << Refusal::FolderIsAFile;
    }
    // Each refusal throws the error with the full path and leaves the folder exactly as it was: the
    // settings file unchanged and no temporary file left over.
    void refusedWrite() {
        QFETCH(Refusal, refusal);
        QTemporaryDir dir;
        QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::Permissions(0x7777)));
        QString path = dir.filePath(QStringLiteral("lw.ini"));
        const QByteArray before("[mainform]\nLeft=12\n");
        QVERIFY(writeFile(path, before));
        giveToNobody(path);
        // The lock file exists already, so that the refusal comes from the settings file or its folder.
        QVERIFY(writeFile(path + QStringLiteral(".lock"), QByteArray()));
        giveToNobody(path + QStringLiteral(".lock"));

        int lockFd = -1;
        rlimit oldLimit{};
        std::optional<Unprivileged> unprivileged;
        switch (refusal) {
        case Refusal::ReadOnlyFile:
            QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
            unprivileged.emplace();
            break;
        case Refusal::ReadOnlyFolder:
            QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                                          QFile::ExeGroup | QFile::ReadOther |
                                                          QFile::ExeOther));
            unprivileged.emplace();
            break;
        case Refusal::LockedByAnotherCopy:
            lockFd =
                ::open(QFile::encodeName(path + QStringLiteral(".lock")).constData(), O_RDWR | O_CLOEXEC);
            QVERIFY(lockFd >= 0);
            QCOMPARE(::flock(lockFd, LOCK_EX), 0);
            break;
        case Refusal::DiskFull:
            // A file size limit makes the system refuse the new file's bytes as a full disk would.
            std::signal(SIGXFSZ, SIG_IGN);
            QCOMPARE(::getrlimit(RLIMIT_FSIZE, &oldLimit), 0);
            {
                rlimit small = oldLimit;
                small.rlim_cur = 8;
                QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
            }
            break;
        case Refusal::FolderIsAFile:
            path = path + QStringLiteral("/lw.ini");
            break;
        }
        if (unprivileged && !unprivileged->active())
            QSKIP("cannot drop root's privileges here, and root writes read-only files");

        IniFile store(path);
        store.setLockTimeout(std::chrono::milliseconds(50));
        const QString message = refusalOf(store);

        unprivileged.reset();
        if (lockFd >= 0)
            ::close(lockFd);
        if (refusal == Refusal::DiskFull)
            QCOMPARE(::setrlimit(RLIMIT_FSIZE, &oldLimit), 0);
        QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::Permissions(0x7777)));

        QCOMPARE(message, QStringLiteral("Unable to write to ") + path);
        QCOMPARE(readFile(dir.filePath(QStringLiteral("lw.ini"))), before);
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList({QStringLiteral("lw.ini"), QStringLiteral("lw.ini.lock")}));
    }

    // A writer killed between creating its temporary file and renaming it leaves the file behind; the
    // next write clears it.
    void nextWriteRemovesAKilledWritersTemporary() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("lw.ini"));
        QVERIFY(writeFile(path + QStringLiteral(".tmp.Ab12Cd"), "[half"));
        QVERIFY(writeFile(path + QStringLiteral(".tmp.keep"), "not ours"));
        IniFile(path).writeString(QStringLiteral("s"), QStringLiteral("k"), QStringLiteral("v"));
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
        QTest::newRow("link to /dev/zero") << "zero";
        QTest::newRow("pipe") << "fifo";
        QTest::newRow("folder") << "folder";
    }
    void unusableFileIsLeftAlone() {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("lw.ini"));
        const QByteArray big = QByteArray("[mainform]\nLeft=12\n") + QByteArray(1024 * 1024, ';');
        if (kind == QLatin1String("big"))
            QVERIFY(writeFile(path, big));
        else if (kind == QLatin1String("zero"))
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        else if (kind == QLatin1String("fifo"))
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("lw.ini")));

        IniFile store(path);
        QCOMPARE(store.readInteger(QStringLiteral("mainform"), QStringLiteral("Left"), -1), -1);
        for (int attempt = 0; attempt < 2; ++attempt)
            QCOMPARE(refusalOf(store), QStringLiteral("Unable to write to ") + path);
        QCOMPARE(store.readInteger(QStringLiteral("mainform"), QStringLiteral("Left"), -1), -1);
        if (kind == QLatin1String("big"))
            QCOMPARE(readFile(path), big);
        if (kind == QLatin1String("zero"))
            QCOMPARE(QFileInfo(path).symLinkTarget(), QStringLiteral("/dev/zero"));
        QCOMPARE(
            QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList{QStringLiteral("lw.ini")});
    }

    // A file of exactly the bound is still a settings file, read and written.
    void fileAtTheBoundIsRead() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("lw.ini"));
        QByteArray text("[mainform]\nLeft=12\n");
        text += QByteArray(1024 * 1024 - text.size(), ';');
        QVERIFY(writeFile(path, text));
        IniFile store(path);
        QCOMPARE(store.readInteger(QStringLiteral("mainform"), QStringLiteral("Left"), -1), 12);
        store.writeInteger(QStringLiteral("mainform"), QStringLiteral("Left"), 34);
        QCOMPARE(IniFile(path).readInteger(QStringLiteral("mainform"), QStringLiteral("Left"), -1), 34);
    }

    // Many reads in a row read the file once; a change from outside, even one that keeps the size and
    // the modification time, and the store's own writes are seen by the next read.
    void readsAreReusedWhileTheFileIsUnchanged() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("lw.ini"));
        const QByteArray padding(512 * 1024, ';');
        QVERIFY(writeFile(path, "[s]\nk=1\n" + padding));
        IniFile store(path);
        const auto bytesRead = [] {
            const QList<QByteArray> lines = readFile(QStringLiteral("/proc/self/io")).split('\n');
            for (const QByteArray& line : lines) {
                if (line.startsWith("rchar: "))
                    return line.mid(7).toLongLong();
            }
            return -1LL;
        };
        const qint64 before = bytesRead();
        QVERIFY(before >= 0);
        for (int i = 0; i < 50; ++i)
            QCOMPARE(store.readInteger(QStringLiteral("s"), QStringLiteral("k"), -1), 1);
        const qint64 read = bytesRead() - before;
        QVERIFY2(read >= padding.size() && read < 2 * padding.size(), qPrintable(QString::number(read)));

        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
        QVERIFY(writeFile(path, "[s]\nk=2\n" + padding));
        const timespec times[2] = {st.st_atim, st.st_mtim};
        QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
        QCOMPARE(store.readInteger(QStringLiteral("s"), QStringLiteral("k"), -1), 2);

        store.writeInteger(QStringLiteral("s"), QStringLiteral("k"), 3);
        QCOMPARE(store.readInteger(QStringLiteral("s"), QStringLiteral("k"), -1), 3);
    }

    // A lock file planted as a symbolic link makes the write fail; nothing is created where it points.
    void lockFileLinkIsNotFollowed() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("lw.ini"));
        const QString target = dir.filePath(QStringLiteral("elsewhere"));
        QVERIFY(QFile::link(target, path + QStringLiteral(".lock")));
        IniFile store(path);
        const QString message = refusalOf(store);
        QCOMPARE(message, QStringLiteral("Unable to write to ") + path);
        QVERIFY(!QFileInfo::exists(target));
        QVERIFY(!QFileInfo::exists(path));
    }
};

QTEST_GUILESS_MAIN(TestIniFile)
#include "test_ini_file.moc"
