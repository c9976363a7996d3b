// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// The settings file against what only POSIX systems have: links kept as links and modes kept, writes
// refused by modes, a held flock and a file size limit, reads counted in /proc, and a planted link.
#include "framework/Errors.h"
#include "settings/IniFile.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <fcntl.h>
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

class TestIniFilePosix final : public QObject {
    Q_OBJECT
private Q_SLOTS:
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

QTEST_GUILESS_MAIN(TestIniFilePosix)
#include "test_ini_file_posix.moc"
