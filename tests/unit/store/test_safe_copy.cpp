// Copies into the store folder: what a good copy leaves, that a failed one leaves the store exactly as
// it was, and the background copier's queue, busy state and progress.
#include "store/SafeCopy.h"
#include "store/StoreCopier.h"

#include <QDir>
#include <QFile>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

namespace {

// QVERIFY2 and QCOMPARE return from this helper alone: on failure the test is marked failed, but
// its caller runs on. WriteOnly cuts an existing file to nothing first, and the data is flushed
// when f goes out of scope.
void writeFile(const QString& path, const QByteArray& data) {
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(path));
    QCOMPARE(f.write(data), data.size());
}

// A file that cannot be opened gives a marker instead of empty bytes, so a missing file cannot
// pass for an empty one.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// Every entry of a folder, hidden ones included, so a leftover temporary file shows.
QStringList entries(const QString& folder) {
    // System also lists broken links and special files; sorting by name lets the callers compare
    // with a fixed list.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// Gives some data and then a read error, as a disk or network file system can mid-copy.
class FailingDevice final : public QIODevice {
public:
    // Opens itself, so it can be handed to a copy at once; goodBytes is how much it yields before
    // the error.
    explicit FailingDevice(qint64 goodBytes)
        : m_left(goodBytes) {
        open(QIODevice::ReadOnly);
    }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        // -1 reports an error, where 0 would only mean that no data came. The read before it may
        // be short: with 10 bytes left and 16 asked for, it gives 10, and the next call fails.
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

} // namespace

// Qt Test runs init() before each test function and again before each data row, so no row sees
// files of another. A slot ending in _data fills the table for the slot of the same name.
class TestSafeCopy final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void copies_data();
    void copies();
    void failedCopyLeavesStoreAsItWas_data();
    void failedCopyLeavesStoreAsItWas();
    void readErrorMidCopyLeavesStoreAsItWas();
    void keepsPermissions();
    void replacesSymlinkInsteadOfWritingThroughIt();
    void copierRunsQueueInOrder();
    void copierShowsProgressOfSlowCopy();
    void copierDestructionCancelsRunningCopy();

private:
    // Owns both folders below. Assigning a new one in init() deletes the previous folder with its
    // contents.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_store;
    QString m_outside;
};

void TestSafeCopy::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Store and outside folder are siblings, so "../outside/file" seen from the store is a real
    // path.
    m_store = m_dir->filePath(QStringLiteral("lwTemp"));
    m_outside = m_dir->filePath(QStringLiteral("outside"));
    QVERIFY(QDir().mkpath(m_store));
    QVERIFY(QDir().mkpath(m_outside));
}

void TestSafeCopy::copies_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QByteArray>("existing"); // null: no file of that name in the store
    // QByteArray() is null and QByteArray("") is empty but not null; copies() tells "no old file"
    // from an old file by isNull().
    QTest::newRow("new file") << "a.txt" << QByteArray("hello\n") << QByteArray();
    QTest::newRow("empty file") << "empty" << QByteArray("") << QByteArray();
    // The old content is the longer one, so writing over it without cutting it would show: "new"
    // over "old, longer" would leave "new, longer".
    QTest::newRow("replaces a file of that name")
        << "a.txt" << QByteArray("new") << QByteArray("old, longer");
    QTest::newRow("empty file replaces one with data") << "z" << QByteArray("") << QByteArray("data");
    QTest::newRow("spaces") << "my file (2).txt" << QByteArray("s") << QByteArray();
    QTest::newRow("non-ASCII letters") << "Größe ünd ñ — 日本.txt" << QByteArray("u") << QByteArray();
    QTest::newRow("line break in the name") << "two\nlines" << QByteArray("n") << QByteArray();
    // 9437191 bytes, an odd number, so blocks of any even size end with a partly filled one.
    QTest::newRow("larger than one block")
        << "big.bin" << QByteArray(9 * 1024 * 1024 + 7, 'b') << QByteArray();
}

void TestSafeCopy::copies() {
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, existing);
    const QString source = m_outside + QLatin1Char('/') + name;
    const QString destination = m_store + QLatin1Char('/') + name;
    writeFile(source, content);
    if (!existing.isNull())
        writeFile(destination, existing);

    // Starts at -1, a value no size can match, so a copy that reports no progress fails the last
    // check.
    qint64 lastDone = -1;
    QVERIFY(copyIntoFolder(source, m_store, name, [&lastDone](qint64 done, qint64) { lastDone = done; }));
    QCOMPARE(readFile(destination), content);
    // The exact listing also proves that no temporary file stayed behind.
    QCOMPARE(entries(m_store), QStringList{name});
    // For an empty file the test leaves open whether progress is reported.
    if (!content.isEmpty())
        QCOMPARE(lastDone, content.size());
}

void TestSafeCopy::failedCopyLeavesStoreAsItWas_data() {
    QTest::addColumn<QString>("source"); // relative to the outside folder; "@store" is the store folder
    QTest::addColumn<QString>("name");
    QTest::newRow("source vanished") << "gone.txt"
                                     << "keep.txt";
    QTest::newRow("source is a folder") << "."
                                        << "keep.txt";
    QTest::newRow("empty source") << ""
                                  << "keep.txt";
    // From here on the source is readable, so the refusal has to come from the name or from what
    // lies at the destination.
    QTest::newRow("name is ..") << "file"
                                << "..";
    QTest::newRow("name is empty") << "file"
                                   << "";
    // This name leads from the store back to the source itself, which is why the outside folder is
    // checked afterwards too.
    QTest::newRow("name holds a separator") << "file"
                                            << "../outside/file";
    QTest::newRow("destination is a folder") << "file"
                                             << "sub";
}

void TestSafeCopy::failedCopyLeavesStoreAsItWas() {
    QFETCH(QString, source);
    QFETCH(QString, name);
    writeFile(m_outside + QStringLiteral("/file"), "source data");
    writeFile(m_store + QStringLiteral("/keep.txt"), "kept\0bytes");
    // Made for the row whose destination is a folder, but present in all rows, so the expected
    // listing holds it each time.
    QVERIFY(QDir(m_store).mkdir(QStringLiteral("sub")));
    // An empty source stays empty; joined to the folder it would name the outside folder and
    // repeat the row "source is a folder".
    const QString sourcePath = source.isEmpty() ? QString() : m_outside + QLatin1Char('/') + source;

    QVERIFY(!copyIntoFolder(sourcePath, m_store, name));
    QCOMPARE(entries(m_store), (QStringList{"keep.txt", "sub"}));
    QCOMPARE(readFile(m_store + QStringLiteral("/keep.txt")), QByteArray("kept\0bytes"));
    QCOMPARE(entries(m_outside), QStringList{"file"});
    QCOMPARE(readFile(m_outside + QStringLiteral("/file")), QByteArray("source data"));
}

void TestSafeCopy::readErrorMidCopyLeavesStoreAsItWas() {
    // Filled with 'o' while the device gives 'x', so even a partial overwrite is seen.
    const QByteArray old(1000, 'o');
    writeFile(m_store + QStringLiteral("/a.bin"), old);
    // Fails after 6 MiB, short of the 8 MiB passed to the copy, so the error comes when much data
    // has already been read.
    FailingDevice device(6 * 1024 * 1024);
    QVERIFY(!copyDeviceIntoFolder(device, 8 * 1024 * 1024, QFile::ReadOwner | QFile::WriteOwner, m_store,
                                  QStringLiteral("a.bin")));
    QCOMPARE(readFile(m_store + QStringLiteral("/a.bin")), old);
    QCOMPARE(entries(m_store), QStringList{"a.bin"});
}

void TestSafeCopy::keepsPermissions() {
    const QString source = m_outside + QStringLiteral("/tool.sh");
    writeFile(source, "#!/bin/sh\n");
    // Mode 0755: its execute bits are not what a newly created file normally gets, so they must
    // come from the source.
    const auto perms = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                       QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    QVERIFY(QFile::setPermissions(source, perms));
    QVERIFY(copyIntoFolder(source, m_store, QStringLiteral("tool.sh")));
    // On Unix, permissions() also reports the current user's own rights as the User flags, which
    // perms does not hold; they are masked out before comparing.
    QCOMPARE(QFile::permissions(m_store + QStringLiteral("/tool.sh")) &
                 ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
             perms);
}

// Opening the link for writing would follow it and change the victim outside the store. The copy
// must put a regular file in the link's place.
void TestSafeCopy::replacesSymlinkInsteadOfWritingThroughIt() {
    const QString victim = m_outside + QStringLiteral("/victim");
    writeFile(victim, "precious");
    QVERIFY(QFile::link(victim, m_store + QStringLiteral("/link")));
    const QString source = m_outside + QStringLiteral("/new");
    writeFile(source, "dropped");
    QVERIFY(copyIntoFolder(source, m_store, QStringLiteral("link")));
    QCOMPARE(readFile(victim), QByteArray("precious"));
    QVERIFY(!QFileInfo(m_store + QStringLiteral("/link")).isSymLink());
    QCOMPARE(readFile(m_store + QStringLiteral("/link")), QByteArray("dropped"));
}

void TestSafeCopy::copierRunsQueueInOrder() {
    QList<CopyRequest> requests;
    for (const QString& name : {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}) {
        writeFile(m_outside + QLatin1Char('/') + name, name.toUtf8());
        requests.append({m_outside + QLatin1Char('/') + name, m_store, name});
    }
    // The order becomes 1, missing, 2, 3, which gives the results true, false, true, true below: a
    // failed copy must not stop those after it.
    requests.insert(1, {m_outside + QStringLiteral("/missing"), m_store, QStringLiteral("missing")});

    StoreCopier copier;
    QSignalSpy busy(&copier, &StoreCopier::busyChanged);
    QSignalSpy finished(&copier, &StoreCopier::copyFinished);
    copier.enqueue(requests);
    // Checked before the event loop runs again, so enqueue() itself has to set the busy state.
    QVERIFY(copier.busy());
    QTRY_COMPARE(finished.size(), 4);
    QVERIFY(!copier.busy());
    QCOMPARE(busy.size(), 2); // on once, off once: a queue of copies is one busy stretch
    QCOMPARE(busy.at(0).at(0).toBool(), true);
    QCOMPARE(busy.at(1).at(0).toBool(), false);
    const QList<bool> copied{true, false, true, true};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(finished.at(i).at(0).value<CopyRequest>(), requests.at(i));
        QCOMPARE(finished.at(i).at(1).toBool(), copied.at(i));
    }
    QCOMPARE(entries(m_store), (QStringList{"1", "2", "3"}));
    QVERIFY(!copier.progressVisible()); // quick copies never show progress
}

void TestSafeCopy::copierShowsProgressOfSlowCopy() {
    // Declared before the copier, so both semaphores outlive it and the copy function that uses
    // them.
    QSemaphore halfway;
    QSemaphore release;
    StoreCopier copier(
        [&](const CopyRequest&, const CopyProgress& progress, const std::atomic_bool*) {
            // Reports 50 of 100, hence the 50 percent expected below, then holds the copy there
            // until the test lets it go.
            progress(50, 100);
            halfway.release();
            release.acquire();
            progress(100, 100);
            return true;
        },
        nullptr);
    QSignalSpy visible(&copier, &StoreCopier::progressVisibleChanged);
    QSignalSpy finished(&copier, &StoreCopier::copyFinished);
    copier.enqueue({{QStringLiteral("/x/a"), m_store, QStringLiteral("a")}});
    // Blocks without running the event loop, so the copy function has to run on another thread to
    // get this far.
    QVERIFY(halfway.tryAcquire(1, 5000));
    QVERIFY(copier.busy());
    // Half the work is already reported, yet progress stays hidden; it appears while the wait
    // below runs the event loop.
    QVERIFY(!copier.progressVisible());
    QVERIFY(visible.wait(5000));
    QVERIFY(copier.progressVisible());
    // Retried, as the percentage may arrive after the progress becomes visible.
    QTRY_COMPARE(copier.progressPercent(), 50);
    release.release();
    QVERIFY(finished.wait(5000));
    QVERIFY(!copier.busy());
    QVERIFY(!copier.progressVisible());
    // Shown once and hidden once.
    QCOMPARE(visible.size(), 2);
}

void TestSafeCopy::copierDestructionCancelsRunningCopy() {
    QSemaphore running;
    std::atomic_bool sawCancel{false};
    {
        // Lives in an inner block so that its destructor runs before the checks, while the
        // captured locals still exist. The copy function returns only once the cancel flag is set.
        StoreCopier copier(
            [&](const CopyRequest&, const CopyProgress&, const std::atomic_bool* cancel) {
                running.release();
                while (!cancel->load())
                    QThread::yieldCurrentThread();
                sawCancel = true;
                return false;
            },
            nullptr);
        copier.enqueue({{QStringLiteral("/x/a"), m_store, QStringLiteral("a")},
                        {QStringLiteral("/x/b"), m_store, QStringLiteral("b")}});
        // Makes sure the first copy is running before the copier goes, and takes the one permit it
        // released; a second copy would leave another.
        QVERIFY(running.tryAcquire(1, 5000));
    }
    // Read right after the block, so the destructor has to set the flag and also wait for the
    // running copy to see it.
    QVERIFY(sawCancel);
    QCOMPARE(running.available(), 0); // the queued second copy never started
}

// Runs with a QCoreApplication: the waits above need an event loop but no display.
QTEST_GUILESS_MAIN(TestSafeCopy)
#include "test_safe_copy.moc"
