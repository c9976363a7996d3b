// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// Copies into the store folder: what a good copy leaves, that a failed one leaves the store exactly as
// it was, what shows in the store while a copy runs (nothing, where the file system has unnamed files),
// the mode a copy gets, what happens to an older file of the same name, the free names a paste takes,
// what a start removes of a killed bar's copies, and the background copier's queue, busy state and
// progress.
#include "copying/SafeCopy.h"
#include "copying/StoreCopier.h"
#include "platform/FileTransfer.h"
#include "store/StoreFolder.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

// Gives some data and then a read error, as a disk or network file system can mid-copy.
class FailingDevice final : public QIODevice {
public:
    explicit FailingDevice(qint64 goodBytes)
        : m_left(goodBytes) {
        open(QIODevice::ReadOnly);
    }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        if (m_left == 0)
            return -1;
        const qint64 n = qMin(maxSize, m_left);
        std::fill_n(data, n, 'x');
        m_left -= n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    qint64 m_left;
};

CopyOutcome copy(const QString& source, const QString& folder, const QString& name,
                 const CopyProgress& progress = {}) {
    return copyIntoFolder({source, folder, name}, progress);
}

// Whether the file system under folder makes files without a name.
bool hasUnnamedFiles(const QString& folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

// The names among entries that a copy in progress gives its temporary.
QStringList temporaryNames(const QStringList& entries) {
    QStringList names;
    for (const QString& entry : entries)
        if (fileio::isTemporaryName(QFile::encodeName(entry).toStdString()))
            names << entry;
    return names;
}

// Sets the process's umask for the life of the object.
class UmaskScope final {
public:
    explicit UmaskScope(mode_t mask)
        : m_old(::umask(mask)) {}
    ~UmaskScope() { ::umask(m_old); }

private:
    mode_t m_old;
};

} // namespace

class TestSafeCopy final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void copies_data();
    void copies();
    void storesDroppedData_data() { copies_data(); }
    void storesDroppedData();
    void failedCopyLeavesStoreAsItWas_data();
    void failedCopyLeavesStoreAsItWas();
    void failedCopyKeepsOlder_data();
    void failedCopyKeepsOlder();
    void storeDuringCopy_data();
    void storeDuringCopy();
    void pasteTakesNextFreeName_data();
    void pasteTakesNextFreeName();
    void startRemovesOnlyCopyLeftovers();
    void leftoversWaitForRunningCopy();
    void keepsHoles();
    void keepsPermissions();
    void modeFollowsUmask_data();
    void modeFollowsUmask();
    void replacesSymlinkInsteadOfWritingThroughIt();
    void olderEntryGoesToTrash_data();
    void olderEntryGoesToTrash();
    void olderFileKeptWhenTrashFails();
    void newFileRefusesPlantedSymlink_data();
    void newFileRefusesPlantedSymlink();
    void copierRunsQueueInOrder();
    void copierKeepsTheOrderOfEachName();
    void copierShowsProgressOfSlowCopy_data();
    void copierShowsProgressOfSlowCopy();
    void copierDestructionCancelsRunningCopy();

private:
    QTemporaryDir m_home;
    QString m_dataHome;
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_store;
    QString m_outside;
};

void TestSafeCopy::initTestCase() {
    // The trash of a replaced file goes to a home of the test's own; a home on the store's file system
    // keeps the trash there (and not in a trash folder at the top of some other file system).
    QVERIFY(m_home.isValid());
    m_dataHome = m_home.filePath(QStringLiteral(".local/share"));
    QVERIFY(QDir().mkpath(m_dataHome));
    qputenv("HOME", QFile::encodeName(m_home.path()));
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_dataHome));
}

void TestSafeCopy::init() {
    QDir(m_dataHome + QStringLiteral("/Trash")).removeRecursively();
    QFile::remove(m_dataHome + QStringLiteral("/Trash"));
    m_dir = std::make_unique<QTemporaryDir>(m_home.filePath(QStringLiteral("work-XXXXXX")));
    QVERIFY(m_dir->isValid());
    m_store = m_dir->filePath(QStringLiteral("lwTemp"));
    m_outside = m_dir->filePath(QStringLiteral("outside"));
    QVERIFY(makeFolders(m_dir->path(), {QStringLiteral("lwTemp"), QStringLiteral("outside")}));
}

void TestSafeCopy::cleanup() {
    fileio::allowUnnamedFiles(true);
}

void TestSafeCopy::copies_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QByteArray>("existing"); // null: no file of that name in the store
    QTest::newRow("new file") << "a.txt" << QByteArray("hello\n") << QByteArray();
    QTest::newRow("empty file") << "empty" << QByteArray("") << QByteArray();
    QTest::newRow("replaces a file of that name")
        << "a.txt" << QByteArray("new") << QByteArray("old, longer");
    QTest::newRow("empty file replaces one with data") << "z" << QByteArray("") << QByteArray("data");
    QTest::newRow("spaces") << "my file (2).txt" << QByteArray("s") << QByteArray();
    QTest::newRow("non-ASCII letters") << "Größe ünd ñ — 日本.txt" << QByteArray("u") << QByteArray();
    QTest::newRow("line break in the name") << "two\nlines" << QByteArray("n") << QByteArray();
    QTest::newRow("larger than one block")
        << "big.bin" << QByteArray(9 * 1024 * 1024 + 7, 'b') << QByteArray();
}

void TestSafeCopy::copies() {
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, existing);
    const QString source = m_outside + QLatin1Char('/') + name;
    const QString destination = m_store + QLatin1Char('/') + name;
    QVERIFY(writeFile(source, content));
    if (!existing.isNull())
        QVERIFY(writeFile(destination, existing));

    qint64 lastDone = -1;
    const CopyOutcome outcome =
        copy(source, m_store, name, [&lastDone](qint64 done, qint64) { lastDone = done; });
    QVERIFY2(outcome.copied(), qPrintable(outcome.reason));
    QCOMPARE(outcome.replaced, !existing.isNull());
    QCOMPARE(readFile(destination), content);
    QCOMPARE(folderEntries(m_store), QStringList{name});
    if (!content.isEmpty())
        QCOMPARE(lastDone, content.size());
}

// A web picture's data takes the same way as a file's: replacing an older entry sends it to the trash.
void TestSafeCopy::storesDroppedData() {
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, existing);
    const QString destination = m_store + QLatin1Char('/') + name;
    if (!existing.isNull())
        QVERIFY(writeFile(destination, existing));

    CopyRequest request{QString(), m_store, name};
    request.content = content;
    const CopyOutcome outcome = copyIntoFolder(request);
    QVERIFY2(outcome.copied(), qPrintable(outcome.reason));
    QCOMPARE(outcome.replaced, !existing.isNull());
    QCOMPARE(readFile(destination), content);
    QCOMPARE(folderEntries(m_store), QStringList{name});
    QCOMPARE(QFileInfo(destination).permissions() & (QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther),
             QFile::Permissions());
}

void TestSafeCopy::failedCopyLeavesStoreAsItWas_data() {
    QTest::addColumn<QString>("source"); // relative to the outside folder; "@store" is the store folder
    QTest::addColumn<QString>("name");
    QTest::newRow("source vanished") << "gone.txt"
                                     << "keep.txt";
    QTest::newRow("source is a FIFO") << "fifo"
                                      << "new.txt";
    QTest::newRow("empty source") << ""
                                  << "keep.txt";
    QTest::newRow("name is ..") << "file"
                                << "..";
    QTest::newRow("name is empty") << "file"
                                   << "";
    QTest::newRow("name holds a separator") << "file"
                                            << "../outside/file";
}

void TestSafeCopy::failedCopyLeavesStoreAsItWas() {
    QFETCH(QString, source);
    QFETCH(QString, name);
    QVERIFY(writeFile(m_outside + QStringLiteral("/file"), "source data"));
    QVERIFY(writeFile(m_store + QStringLiteral("/keep.txt"), "kept\0bytes"));
    QVERIFY(QDir(m_store).mkdir(QStringLiteral("sub")));
    QCOMPARE(::mkfifo(QFile::encodeName(m_outside + QStringLiteral("/fifo")).constData(), 0600), 0);
    const QString sourcePath = source.isEmpty() ? QString() : m_outside + QLatin1Char('/') + source;

    // A FIFO with no writer would block an open for reading: the copy must refuse it, not hang.
    const CopyOutcome outcome = copy(sourcePath, m_store, name);
    QCOMPARE(outcome.result, CopyOutcome::Result::Failed);
    QVERIFY(!outcome.reason.isEmpty());
    QCOMPARE(folderEntries(m_store), (QStringList{"keep.txt", "sub"}));
    QCOMPARE(readFile(m_store + QStringLiteral("/keep.txt")), QByteArray("kept\0bytes"));
    QCOMPARE(folderEntries(m_outside), (QStringList{"fifo", "file"}));
    QCOMPARE(readFile(m_outside + QStringLiteral("/file")), QByteArray("source data"));
}

void TestSafeCopy::failedCopyKeepsOlder_data() {
    QTest::addColumn<bool>("unnamed");  // false: as on a file system without unnamed files
    QTest::addColumn<QString>("fault"); // "cancel", "device" (a read error) or "file" (a read error)
    for (const bool unnamed : {true, false}) {
        const char* kind = unnamed ? "unnamed file" : "hidden temporary";
        QTest::addRow("read error of a device, %s", kind) << unnamed << "device";
        QTest::addRow("read error of a file, %s", kind) << unnamed << "file";
        QTest::addRow("cancelled, %s", kind) << unnamed << "cancel";
    }
}

void TestSafeCopy::failedCopyKeepsOlder() {
    QFETCH(bool, unnamed);
    QFETCH(QString, fault);
    fileio::allowUnnamedFiles(unnamed);
    const QByteArray old(1000, 'o');
    const QString stored = m_store + QStringLiteral("/a.bin");
    QVERIFY(writeFile(stored, old));
    CopyOutcome outcome;
    if (fault == QLatin1String("cancel")) {
        const QString source = m_outside + QStringLiteral("/a.bin");
        QVERIFY(writeFile(source, QByteArray(40 * 1024 * 1024, 'n')));
        std::atomic_bool stop{false};
        outcome = copyIntoFolder(
            {source, m_store, QStringLiteral("a.bin")}, [&stop](qint64, qint64) { stop = true; }, &stop);
        QCOMPARE(outcome.result, CopyOutcome::Result::Cancelled);
    } else if (fault == QLatin1String("device")) {
        FailingDevice device(6 * 1024 * 1024);
        outcome = copyDeviceIntoFolder(device, 8 * 1024 * 1024, QFile::ReadOwner | QFile::WriteOwner,
                                       {QString(), m_store, QStringLiteral("a.bin")});
        QCOMPARE(outcome.result, CopyOutcome::Result::Failed);
    } else {
        // A regular file whose reading fails once the copy has begun (its first bytes are unmapped
        // memory): the kernel's copy of a file's data ends in an error, as a bad disk block makes it.
        outcome = copyIntoFolder({QStringLiteral("/proc/self/mem"), m_store, QStringLiteral("a.bin")});
        QCOMPARE(outcome.result, CopyOutcome::Result::Failed);
        QVERIFY2(outcome.reason.contains(fileio::errorText(fileio::systemError(EIO))),
                 qPrintable(outcome.reason));
    }
    QVERIFY(!outcome.replaced);
    QCOMPARE(readFile(stored), old);
    QCOMPARE(folderEntries(m_store), QStringList{"a.bin"});
    QVERIFY(!QFileInfo::exists(m_dataHome + QStringLiteral("/Trash/files/a.bin")));
}

void TestSafeCopy::storeDuringCopy_data() {
    QTest::addColumn<bool>("unnamed");
    QTest::addColumn<bool>("older"); // an older file of that name is in the store
    QTest::newRow("unnamed file, new name") << true << false;
    QTest::newRow("unnamed file, replacing") << true << true;
    QTest::newRow("hidden temporary, new name") << false << false;
    QTest::newRow("hidden temporary, replacing") << false << true;
}

void TestSafeCopy::storeDuringCopy() {
    // While its data is written, a copy shows nothing in the store where the file system has unnamed
    // files (a killed bar then leaves nothing); elsewhere one hidden temporary that a start can tell.
    QFETCH(bool, unnamed);
    QFETCH(bool, older);
    if (unnamed && !hasUnnamedFiles(m_store))
        QSKIP("this file system makes no unnamed files");
    fileio::allowUnnamedFiles(unnamed);
    const QString source = m_outside + QStringLiteral("/data.bin");
    const QByteArray content(3 * 1024 * 1024 + 5, 'd');
    QVERIFY(writeFile(source, content));
    if (older)
        QVERIFY(writeFile(m_store + QStringLiteral("/data.bin"), "older"));

    QStringList during;
    const CopyOutcome outcome = copy(source, m_store, QStringLiteral("data.bin"),
                                     [&](qint64, qint64) { during = folderEntries(m_store); });
    QVERIFY2(outcome.copied(), qPrintable(outcome.reason));
    QCOMPARE(outcome.replaced, older);
    const QStringList temporaries = temporaryNames(during);
    QCOMPARE(temporaries.size(), unnamed ? 0 : 1);
    QCOMPARE(during.size(), temporaries.size() + (older ? 1 : 0));
    QCOMPARE(readFile(m_store + QStringLiteral("/data.bin")), content);
    QCOMPARE(folderEntries(m_store), QStringList{"data.bin"});
    if (older)
        QCOMPARE(readFile(m_dataHome + QStringLiteral("/Trash/files/data.bin")), QByteArray("older"));
}

void TestSafeCopy::pasteTakesNextFreeName_data() {
    QTest::addColumn<QStringList>("present"); // "name" a file, "name/" a folder, "name@" a dangling link
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("unnamed");
    QTest::newRow("free name") << QStringList{} << "a.txt"
                               << "a.txt" << true;
    QTest::newRow("taken") << QStringList{"a.txt"} << "a.txt"
                           << "a (2).txt" << true;
    QTest::newRow("taken, hidden temporary") << QStringList{"a.txt"} << "a.txt"
                                             << "a (2).txt" << false;
    QTest::newRow("first numbered taken") << QStringList{"a.txt", "a (2).txt"} << "a.txt"
                                          << "a (3).txt" << true;
    QTest::newRow("no extension") << QStringList{"notes"} << "notes"
                                  << "notes (2)" << true;
    QTest::newRow("hidden name") << QStringList{".profile"} << ".profile"
                                 << ".profile (2)" << true;
    QTest::newRow("several dots") << QStringList{"x.tar.gz"} << "x.tar.gz"
                                  << "x.tar (2).gz" << true;
    QTest::newRow("percent sign") << QStringList{"%2.txt"} << "%2.txt"
                                  << "%2 (2).txt" << true;
    QTest::newRow("taken by a folder") << QStringList{"a.txt/"} << "a.txt"
                                       << "a (2).txt" << true;
    QTest::newRow("folder, hidden temporary") << QStringList{"a.txt/"} << "a.txt"
                                              << "a (2).txt" << false;
    QTest::newRow("taken by a dangling link") << QStringList{"a.txt@"} << "a.txt"
                                              << "a (2).txt" << true;
    QTest::newRow("dangling link, hidden temporary") << QStringList{"a.txt@"} << "a.txt"
                                                     << "a (2).txt" << false;
}

void TestSafeCopy::pasteTakesNextFreeName() {
    // A paste adds: whatever holds the name stays as it was, and nothing is written through a link.
    QFETCH(QStringList, present);
    QFETCH(QString, name);
    QFETCH(QString, stored);
    QFETCH(bool, unnamed);
    fileio::allowUnnamedFiles(unnamed);
    const QString victim = m_outside + QStringLiteral("/victim");
    QStringList before;
    for (const QString& entry : present) {
        const QChar kind = entry.back();
        const bool plainFile = kind != QLatin1Char('/') && kind != QLatin1Char('@');
        const QString entryName = plainFile ? entry : entry.chopped(1);
        const QString path = m_store + QLatin1Char('/') + entryName;
        if (plainFile)
            QVERIFY(writeFile(path, "older " + entry.toUtf8()));
        else if (kind == QLatin1Char('/'))
            QVERIFY(QDir().mkdir(path));
        else
            QVERIFY(QFile::link(victim, path));
        before << entryName;
    }
    const QString source = m_outside + QLatin1Char('/') + name;
    QVERIFY(writeFile(source, "pasted"));

    const CopyOutcome outcome = copyIntoFolder({source, m_store, name, CopyRequest::WhenTaken::NextFreeName});
    QVERIFY2(outcome.copied(), qPrintable(outcome.reason));
    QVERIFY(!outcome.replaced);
    QCOMPARE(readFile(m_store + QLatin1Char('/') + stored), QByteArray("pasted"));
    QStringList expected = before + QStringList{stored};
    expected.sort();
    QCOMPARE(folderEntries(m_store), expected);
    for (const QString& entry : present)
        if (!entry.endsWith(QLatin1Char('/')) && !entry.endsWith(QLatin1Char('@')))
            QCOMPARE(readFile(m_store + QLatin1Char('/') + entry), "older " + entry.toUtf8());
    QVERIFY(!QFileInfo::exists(victim));
    QVERIFY(!QFileInfo::exists(m_dataHome + QStringLiteral("/Trash")) ||
            folderEntries(m_dataHome + QStringLiteral("/Trash/files")).isEmpty());
}

void TestSafeCopy::startRemovesOnlyCopyLeftovers() {
    // What killed copies leave: a file, a folder with content, and a link (removed itself, never what
    // it points to). Everything else stays, also hidden names that only look alike.
    const QString victim = m_outside + QStringLiteral("/victim");
    QVERIFY(writeFile(victim, "precious"));
    QVERIFY(writeFile(m_store + QStringLiteral("/.lwcopy-AbC123xy"), QByteArray(1024 * 1024, 'p')));
    QVERIFY(makeFolders(m_store, {QStringLiteral(".lwcopy-ab12CD34/sub")}));
    QVERIFY(writeFile(m_store + QStringLiteral("/.lwcopy-ab12CD34/sub/part"), "partial"));
    QVERIFY(QFile::link(m_outside, m_store + QStringLiteral("/.lwcopy-Zz9Zz9Zz")));
    const QStringList kept{".hidden",           ".lwcopy-",      ".lwcopy-abcdef!h", ".lwcopy-abcdefgh.txt",
                           ".lwcopy-abcdefghi", ".lwcopy-short", "lwcopy-abcdefgh",  "report.txt"};
    for (const QString& name : kept)
        QVERIFY(writeFile(m_store + QLatin1Char('/') + name, name.toUtf8()));

    QCOMPARE(removeCopyLeftovers(m_store), 3);
    QCOMPARE(folderEntries(m_store), kept);
    for (const QString& name : kept)
        QCOMPARE(readFile(m_store + QLatin1Char('/') + name), name.toUtf8());
    QCOMPARE(readFile(victim), QByteArray("precious"));
    QCOMPARE(removeCopyLeftovers(m_dir->filePath(QStringLiteral("missing"))), 0);
}

void TestSafeCopy::leftoversWaitForRunningCopy() {
    // The removal runs behind the copies already queued: a copy of this bar that is under way keeps its
    // hidden temporary (the file system here has none of the unnamed kind) and ends in place.
    fileio::allowUnnamedFiles(false);
    QVERIFY(writeFile(m_store + QStringLiteral("/.lwcopy-DeadBar1"), "a killed bar's"));
    const QString source = m_outside + QStringLiteral("/new.txt");
    QVERIFY(writeFile(source, "new"));
    QSemaphore halfway;
    QSemaphore release;
    StoreCopier copier(
        [&](const CopyRequest& request, const CopyProgress& progress, const std::atomic_bool* cancel) {
            return copyIntoFolder(
                request,
                [&, held = false](qint64 done, qint64 total) mutable {
                    if (!std::exchange(held, true)) {
                        halfway.release();
                        release.acquire();
                    }
                    progress(done, total);
                },
                cancel);
        },
        nullptr);
    // A failed check returns at once: the worker must not be left waiting, the copier's end waits for it.
    const auto releaseWorker = qScopeGuard([&] { release.release(); });
    QSignalSpy busy(&copier, &StoreCopier::busyChanged);
    QSignalSpy finished(&copier, &StoreCopier::copyFinished);
    copier.enqueue({{source, m_store, QStringLiteral("new.txt")}});
    QVERIFY(halfway.tryAcquire(1, 5000));
    QCOMPARE(temporaryNames(folderEntries(m_store)).size(), 2);
    copier.removeLeftovers(m_store);
    release.release();
    QVERIFY(finished.wait(5000));
    const auto outcome = finished.at(0).at(0).value<CopyOutcome>();
    QVERIFY2(outcome.copied(), qPrintable(outcome.reason));
    QTRY_COMPARE(folderEntries(m_store), QStringList{"new.txt"});
    QCOMPARE(readFile(m_store + QStringLiteral("/new.txt")), QByteArray("new"));
    QCOMPARE(busy.size(), 2);
}

void TestSafeCopy::keepsHoles() {
    // A file with a hole between two bits of data (as disk images and the like have): the copy has the
    // same bytes and leaves the hole a hole instead of writing it as zeros.
    const QString source = m_outside + QStringLiteral("/image.raw");
    constexpr qint64 kHoleEnd = 40 * 1024 * 1024;
    {
        QFile f(source);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write("start"), 5);
        QVERIFY(f.seek(kHoleEnd));
        QCOMPARE(f.write("end"), 3);
    }
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(source).constData(), &st), 0);
    if (st.st_blocks * 512 >= st.st_size)
        QSKIP("this file system keeps no holes");

    qint64 lastDone = 0;
    QVERIFY(copy(source, m_store, QStringLiteral("image.raw"), [&](qint64 done, qint64) {
                lastDone = done;
            }).copied());
    const QString copied = m_store + QStringLiteral("/image.raw");
    QCOMPARE(readFile(copied), readFile(source));
    QCOMPARE(lastDone, kHoleEnd + 3);
    QCOMPARE(::stat(QFile::encodeName(copied).constData(), &st), 0);
    QVERIFY2(st.st_blocks * 512 < kHoleEnd / 2, qPrintable(QString::number(st.st_blocks)));
    // A file that ends in a hole keeps its size.
    QVERIFY(QFile::resize(source, kHoleEnd * 2));
    QVERIFY(copy(source, m_store, QStringLiteral("tail.raw")).copied());
    QCOMPARE(QFileInfo(m_store + QStringLiteral("/tail.raw")).size(), kHoleEnd * 2);
    QCOMPARE(readFile(m_store + QStringLiteral("/tail.raw")), readFile(source));
}

void TestSafeCopy::keepsPermissions() {
    const QString source = m_outside + QStringLiteral("/tool.sh");
    QVERIFY(writeFile(source, "#!/bin/sh\n"));
    const auto perms = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                       QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    QVERIFY(QFile::setPermissions(source, perms));
    const UmaskScope mask(022);
    QVERIFY(copy(source, m_store, QStringLiteral("tool.sh")).copied());
    QCOMPARE(QFile::permissions(m_store + QStringLiteral("/tool.sh")) &
                 ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
             perms);
}

void TestSafeCopy::replacesSymlinkInsteadOfWritingThroughIt() {
    const QString victim = m_outside + QStringLiteral("/victim");
    QVERIFY(writeFile(victim, "precious"));
    QVERIFY(QFile::link(victim, m_store + QStringLiteral("/link")));
    const QString source = m_outside + QStringLiteral("/new");
    QVERIFY(writeFile(source, "dropped"));
    QVERIFY(copy(source, m_store, QStringLiteral("link")).copied());
    QCOMPARE(readFile(victim), QByteArray("precious"));
    QVERIFY(!QFileInfo(m_store + QStringLiteral("/link")).isSymLink());
    QCOMPARE(readFile(m_store + QStringLiteral("/link")), QByteArray("dropped"));
}

void TestSafeCopy::modeFollowsUmask_data() {
    QTest::addColumn<int>("umask");
    QTest::addColumn<int>("sourceMode");
    QTest::addColumn<int>("copyMode");
    QTest::newRow("plain file, umask 022") << 022 << 0644 << 0644;
    QTest::newRow("world-writable source, umask 022") << 022 << 0666 << 0644;
    QTest::newRow("private source, umask 022") << 022 << 0600 << 0644;
    QTest::newRow("program, umask 022") << 022 << 0755 << 0755;
    QTest::newRow("owner-only execute, umask 022") << 022 << 0700 << 0744;
    QTest::newRow("program, umask 077") << 077 << 0775 << 0700;
    QTest::newRow("group share, umask 002") << 002 << 0640 << 0664;
    QTest::newRow("set-user-id program") << 022 << 04755 << 0755;
    QTest::newRow("set-group-id and sticky") << 002 << 03775 << 0775;
    QTest::newRow("read-only source, umask 027") << 027 << 0444 << 0640;
}

void TestSafeCopy::modeFollowsUmask() {
    QFETCH(int, umask);
    QFETCH(int, sourceMode);
    QFETCH(int, copyMode);
    const QString source = m_outside + QStringLiteral("/source");
    QVERIFY(writeFile(source, "data"));
    QCOMPARE(::chmod(QFile::encodeName(source).constData(), static_cast<mode_t>(sourceMode)), 0);
    QCOMPARE(modeOf(source), unsigned(sourceMode));

    const UmaskScope mask(static_cast<mode_t>(umask));
    QVERIFY(copy(source, m_store, QStringLiteral("copy")).copied());
    QCOMPARE(QString::number(modeOf(m_store + QStringLiteral("/copy")), 8), QString::number(copyMode, 8));
}

void TestSafeCopy::olderEntryGoesToTrash_data() {
    QTest::addColumn<QString>("older"); // file, folder or link
    QTest::newRow("older file") << "file";
    QTest::newRow("older folder") << "folder";
    QTest::newRow("older link") << "link";
}

void TestSafeCopy::olderEntryGoesToTrash() {
    QFETCH(QString, older);
    const QString destination = m_store + QStringLiteral("/a.txt");
    if (older == QLatin1String("file")) {
        QVERIFY(writeFile(destination, "older"));
    } else if (older == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(destination));
        QVERIFY(writeFile(destination + QStringLiteral("/inner"), "inside the older folder"));
    } else {
        QVERIFY(writeFile(m_outside + QStringLiteral("/target"), "target of the link"));
        QVERIFY(QFile::link(m_outside + QStringLiteral("/target"), destination));
    }
    const QString source = m_outside + QStringLiteral("/a.txt");
    QVERIFY(writeFile(source, "newer"));

    const CopyOutcome outcome = copy(source, m_store, QStringLiteral("a.txt"));
    QVERIFY2(outcome.copied(), qPrintable(outcome.reason));
    QVERIFY(outcome.replaced);
    QCOMPARE(readFile(destination), QByteArray("newer"));
    QCOMPARE(folderEntries(m_store), QStringList{"a.txt"});
    const QDir trash(m_dataHome + QStringLiteral("/Trash"));
    QCOMPARE(folderEntries(trash.filePath(QStringLiteral("files"))), QStringList{"a.txt"});
    QCOMPARE(QDir(trash.filePath(QStringLiteral("info"))).entryList(QDir::Files).size(), 1);
    const QString trashed = trash.filePath(QStringLiteral("files/a.txt"));
    if (older == QLatin1String("file"))
        QCOMPARE(readFile(trashed), QByteArray("older"));
    else if (older == QLatin1String("folder"))
        QCOMPARE(readFile(trashed + QStringLiteral("/inner")), QByteArray("inside the older folder"));
    else
        QVERIFY(QFileInfo(trashed).isSymLink());
    // Whatever the older entry was, nothing outside the store changed.
    QCOMPARE(readFile(source), QByteArray("newer"));
    if (older == QLatin1String("link"))
        QCOMPARE(readFile(m_outside + QStringLiteral("/target")), QByteArray("target of the link"));
}

void TestSafeCopy::olderFileKeptWhenTrashFails() {
    // A plain file where the trash folder should be: no trash can be made.
    QVERIFY(writeFile(m_dataHome + QStringLiteral("/Trash"), "not a folder"));
    QVERIFY(writeFile(m_store + QStringLiteral("/a.txt"), "older"));
    QVERIFY(writeFile(m_outside + QStringLiteral("/a.txt"), "newer"));

    const CopyOutcome outcome = copy(m_outside + QStringLiteral("/a.txt"), m_store, QStringLiteral("a.txt"));
    QCOMPARE(outcome.result, CopyOutcome::Result::KeptOlder);
    QVERIFY(!outcome.replaced);
    QCOMPARE(readFile(m_store + QStringLiteral("/a.txt")), QByteArray("older"));
    QCOMPARE(folderEntries(m_store), QStringList{"a.txt"});
}

void TestSafeCopy::newFileRefusesPlantedSymlink_data() {
    QTest::addColumn<bool>("targetExists");
    QTest::newRow("link to an existing file") << true;
    QTest::newRow("dangling link") << false;
}

void TestSafeCopy::newFileRefusesPlantedSymlink() {
    // Someone who can write to the store plants a link where the copier is about to create a file; the
    // copier must not write through it, whether or not the target exists.
    QFETCH(bool, targetExists);
    const QString victim = m_outside + QStringLiteral("/victim");
    if (targetExists)
        QVERIFY(writeFile(victim, "precious"));
    QVERIFY(QFile::link(victim, m_store + QStringLiteral("/planted")));

    fileio::Error error;
    const fileio::Handle store = fileio::openFolder(m_store, error);
    QVERIFY(store.isOpen());
    const fileio::Handle file = fileio::createFileAt(store, "planted", 0666, error);
    QVERIFY(!file.isOpen());
    QCOMPARE(error, fileio::nameTakenError());
    QCOMPARE(QFileInfo::exists(victim), targetExists);
    if (targetExists)
        QCOMPARE(readFile(victim), QByteArray("precious"));
    QVERIFY(QFileInfo(m_store + QStringLiteral("/planted")).isSymLink());
}

void TestSafeCopy::copierRunsQueueInOrder() {
    QList<CopyRequest> requests;
    for (const QString& name : {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}) {
        QVERIFY(writeFile(m_outside + QLatin1Char('/') + name, name.toUtf8()));
        requests.append({m_outside + QLatin1Char('/') + name, m_store, name});
    }
    requests.insert(1, {m_outside + QStringLiteral("/missing"), m_store, QStringLiteral("missing")});

    StoreCopier copier;
    QSignalSpy busy(&copier, &StoreCopier::busyChanged);
    QSignalSpy finished(&copier, &StoreCopier::copyFinished);
    copier.enqueue(requests);
    QVERIFY(copier.busy());
    QTRY_COMPARE(finished.size(), 4);
    QVERIFY(!copier.busy());
    QCOMPARE(busy.size(), 2); // on once, off once: a queue of copies is one busy stretch
    QCOMPARE(busy.at(0).at(0).toBool(), true);
    QCOMPARE(busy.at(1).at(0).toBool(), false);
    const QList<bool> copied{true, false, true, true};
    for (int i = 0; i < 4; ++i) {
        const auto outcome = finished.at(i).at(0).value<CopyOutcome>();
        QCOMPARE(outcome.request, requests.at(i));
        QCOMPARE(outcome.copied(), copied.at(i));
    }
    QCOMPARE(folderEntries(m_store), (QStringList{"1", "2", "3"}));
    QVERIFY(!copier.progressVisible()); // quick copies never show progress
}

// Small files are copied side by side; two copies to one name still end as if one ran after the other:
// the later replaces the earlier (which goes to the trash), and every outcome is told in the order of
// the queue. The earlier copy of each pair is the longer one, so that it would lose a race.
void TestSafeCopy::copierKeepsTheOrderOfEachName() {
    constexpr int kPairs = 30;
    const QByteArray earlier(kOverlapBytes, 'e');
    QList<CopyRequest> requests;
    for (int i = 0; i < kPairs; ++i) {
        const QString name = QStringLiteral("n%1").arg(i);
        const QString first = m_outside + QStringLiteral("/first-") + name;
        const QString second = m_outside + QStringLiteral("/second-") + name;
        QVERIFY(writeFile(first, earlier));
        QVERIFY(writeFile(second, "later"));
        requests.append({first, m_store, name});
        requests.append({second, m_store, name});
    }
    StoreCopier copier;
    QSignalSpy finished(&copier, &StoreCopier::copyFinished);
    copier.enqueue(requests);
    QTRY_COMPARE(finished.size(), requests.size());
    for (int i = 0; i < requests.size(); ++i) {
        const auto outcome = finished.at(i).at(0).value<CopyOutcome>();
        QCOMPARE(outcome.request, requests.at(i));
        QVERIFY2(outcome.copied(), qPrintable(outcome.reason));
        QCOMPARE(outcome.replaced, i % 2 == 1);
    }
    for (int i = 0; i < kPairs; ++i)
        QCOMPARE(readFile(m_store + QStringLiteral("/n%1").arg(i)), QByteArray("later"));
    const QString trashed = m_dataHome + QStringLiteral("/Trash/files");
    QCOMPARE(folderEntries(trashed).size(), kPairs);
    QCOMPARE(readFile(trashed + QStringLiteral("/n0")), earlier);
}

// The slow copy alone, or queued behind quick ones in one busy stretch (their ends start its time).
void TestSafeCopy::copierShowsProgressOfSlowCopy_data() {
    QTest::addColumn<int>("quickBefore");
    QTest::newRow("alone") << 0;
    QTest::newRow("behind quick copies") << 3;
}

void TestSafeCopy::copierShowsProgressOfSlowCopy() {
    QFETCH(int, quickBefore);
    QSemaphore halfway;
    QSemaphore release;
    StoreCopier copier(
        [&](const CopyRequest& request, const CopyProgress& progress, const std::atomic_bool*) {
            if (request.name != QLatin1String("a")) {
                progress(100, 100);
                CopyOutcome quick;
                quick.result = CopyOutcome::Result::Copied;
                return quick;
            }
            progress(50, 100);
            halfway.release();
            release.acquire();
            progress(100, 100);
            CopyOutcome outcome;
            outcome.result = CopyOutcome::Result::Copied;
            return outcome;
        },
        nullptr);
    // A failed check returns at once: the worker must not be left waiting, the copier's end waits for it.
    const auto releaseWorker = qScopeGuard([&] { release.release(); });
    QSignalSpy visible(&copier, &StoreCopier::progressVisibleChanged);
    QSignalSpy finished(&copier, &StoreCopier::copyFinished);
    QList<CopyRequest> requests;
    for (int i = 0; i < quickBefore; ++i)
        requests.append({QStringLiteral("/x/q%1").arg(i), m_store, QStringLiteral("q%1").arg(i)});
    requests.append({QStringLiteral("/x/a"), m_store, QStringLiteral("a")});
    copier.enqueue(requests);
    QVERIFY(halfway.tryAcquire(1, 5000));
    QVERIFY(copier.busy());
    QVERIFY(!copier.progressVisible());
    QVERIFY(visible.wait(5000));
    QVERIFY(copier.progressVisible());
    QTRY_COMPARE(copier.progressPercent(), 50);
    release.release();
    QTRY_COMPARE(finished.size(), quickBefore + 1);
    QVERIFY(!copier.busy());
    QVERIFY(!copier.progressVisible());
    QCOMPARE(visible.size(), 2);
}

void TestSafeCopy::copierDestructionCancelsRunningCopy() {
    QSemaphore running;
    std::atomic_bool sawCancel{false};
    {
        StoreCopier copier(
            [&](const CopyRequest&, const CopyProgress&, const std::atomic_bool* cancel) {
                running.release();
                while (!cancel->load())
                    QThread::yieldCurrentThread();
                sawCancel = true;
                return CopyOutcome();
            },
            nullptr);
        copier.enqueue({{QStringLiteral("/x/a"), m_store, QStringLiteral("a")},
                        {QStringLiteral("/x/b"), m_store, QStringLiteral("b")}});
        QVERIFY(running.tryAcquire(1, 5000));
    }
    QVERIFY(sawCancel);
    QCOMPARE(running.available(), 0); // the queued second copy never started
}

QTEST_GUILESS_MAIN(TestSafeCopy)
#include "test_safe_copy.moc"
