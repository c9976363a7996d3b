// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "listing/FolderLister.h"
#include "platform/FolderWatch.h"
#include "platform/NoFolderWatch.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace {

bool writeFile(const QString& path, const QByteArray& content = "x") {
    QFile file(path);
    return file.open(QIODevice::Append) && file.write(content) == content.size();
}

// "+name" writes a file, "=name" writes more into one, "-name" removes one, "old>new" renames one,
// "/name" makes a folder.
bool apply(const QDir& dir, const QString& op) {
    const QString name = op.mid(1);
    switch (op.at(0).unicode()) {
    case '+':
        return writeFile(dir.filePath(name));
    case '=':
        return writeFile(dir.filePath(name), "more");
    case '-':
        return QFile::remove(dir.filePath(name));
    case '/':
        return dir.mkdir(name);
    default: {
        const QStringList parts = op.split(QLatin1Char('>'));
        return QFile::rename(dir.filePath(parts[0]), dir.filePath(parts[1]));
    }
    }
}

// A watch whose events the test hands over: what the system would report, or that it lost track.
class ScriptedFolderWatch final : public platform::FolderWatch {
public:
    bool watch(const QByteArray& /*folder*/) override { return true; }
    Events take(bool block) override {
        std::unique_lock lock(m_mutex);
        if (block) {
            ++m_waits;
            m_blocked = true;
            m_waiting.notify_all();
            m_ready.wait(lock, [this] { return m_woken || !m_events.names.empty() || m_events.lostTrack; });
            m_blocked = false;
        }
        m_woken = false;
        return std::exchange(m_events, Events{});
    }
    void wake() override {
        {
            const std::lock_guard lock(m_mutex);
            m_woken = true;
        }
        m_ready.notify_all();
    }
    // Blocks until the lister waits for events, and returns how many times it began to wait in all; -1
    // when it does not wait within 10 s (a failing run reports instead of hanging).
    int waitUntilBlocked() {
        std::unique_lock lock(m_mutex);
        return m_waiting.wait_for(lock, kPatience, [&] { return m_blocked; }) ? m_waits : -1;
    }
    // Blocks until the lister has begun to wait `count` times: by then it has handed over everything it
    // took before. False when that does not happen within 10 s.
    bool waitForWaits(int count) {
        std::unique_lock lock(m_mutex);
        return m_waiting.wait_for(lock, kPatience, [&] { return m_waits >= count; });
    }
    void report(const Events& events) {
        {
            const std::lock_guard lock(m_mutex);
            m_events.names.insert(m_events.names.end(), events.names.begin(), events.names.end());
            m_events.lostTrack = m_events.lostTrack || events.lostTrack;
        }
        m_ready.notify_all();
    }

private:
    static constexpr std::chrono::seconds kPatience{10};
    std::mutex m_mutex;
    std::condition_variable m_ready;
    std::condition_variable m_waiting;
    Events m_events;
    bool m_woken = false;
    int m_waits = 0;
    bool m_blocked = false;
};

// The system's watch, one whose events the test hands over, or none that reports anything.
enum class Watch { System, Scripted, None };

// A lister of a folder of files f0..f<count-1>, read once; what it hands over afterwards is collected.
struct Fixture {
    QTemporaryDir dir;
    QObject receiver;
    std::vector<FolderChange> changes;
    ScriptedFolderWatch* scripted = nullptr;
    std::unique_ptr<FolderLister> lister;

    Fixture(int count, Watch kind) {
        for (int i = 0; i < count; ++i)
            writeFile(dir.filePath(QStringLiteral("f%1").arg(i)));
        std::unique_ptr<platform::FolderWatch> watch;
        if (kind == Watch::Scripted) {
            auto owned = std::make_unique<ScriptedFolderWatch>();
            scripted = owned.get();
            watch = std::move(owned);
        } else if (kind == Watch::None) {
            watch = std::make_unique<platform::NoFolderWatch>();
        } else {
            watch = platform::FolderWatch::make();
        }
        lister = std::make_unique<FolderLister>(
            &receiver, [this](FolderChange change) { changes.push_back(std::move(change)); },
            std::move(watch));
        lister->read(dir.path(), 1);
        settle();
        changes.clear();
    }
    void settle() { lister->catchUp(); }
    // What arrived since the first reading, as "-removed", "+added" ("+added/" for a folder) and
    // "=changed size" ("=changed/" for a folder) entries.
    QStringList received() const {
        QStringList out;
        for (const FolderChange& change : changes) {
            for (const QString& name : change.removed)
                out << QLatin1Char('-') + name;
            for (const ListedFile& file : change.added)
                out << QLatin1Char('+') + file.name + (file.folder ? QStringLiteral("/") : QString());
            for (const ListedFile& file : change.changed)
                out << (file.folder ? QStringLiteral("=%1/").arg(file.name)
                                    : QStringLiteral("=%1 %2").arg(file.name).arg(file.size));
        }
        return out;
    }
};

} // namespace

class TestFolderLister final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The system's own events: a change in a folder of thousands of files reaches the receiver by name,
    // and the folder is not read again.
    void followsChangesByName_data() {
        QTest::addColumn<QStringList>("ops");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("new file") << QStringList{"+new"} << QStringList{"+new"};
        QTest::newRow("removed") << QStringList{"-f17"} << QStringList{"-f17"};
        QTest::newRow("renamed: removed and added") << QStringList{"f17>g"} << QStringList{"-f17", "+g"};
        QTest::newRow("written: its new size") << QStringList{"=f17"} << QStringList{"=f17 5"};
        QTest::newRow("new and written: added once") << QStringList{"+new", "=new"} << QStringList{"+new"};
        QTest::newRow("hidden entries stay out, folders come in")
            << QStringList{"+.hidden", "/.hiddenFolder", "/folder", "f3>.f3"}
            << QStringList{"-f3", "+folder/"};
    }
    void followsChangesByName() {
        QFETCH(QStringList, ops);
        QFETCH(QStringList, expected);
        Fixture f(3000, Watch::System);
        for (const QString& op : ops)
            QVERIFY2(apply(QDir(f.dir.path()), op), qPrintable(op));
        f.settle();
        QCOMPARE(f.received(), expected);
        QCOMPARE(f.changes.size(), size_t(1));
        QCOMPARE(f.lister->readings(), 1);
    }

    // Events by name cost one look at each name; events lost (a full queue) or the folder gone make
    // the lister read the whole folder again, which finds what no event told.
    void lostEventsReadTheFolderAgain_data() {
        QTest::addColumn<bool>("lostTrack");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("readings");
        QTest::newRow("named events") << false << QStringList{"+new", "-f1"} << 1;
        QTest::newRow("events lost") << true << QStringList{"+new", "+unreported", "-f1", "-f2"} << 2;
    }
    void lostEventsReadTheFolderAgain() {
        QFETCH(bool, lostTrack);
        QFETCH(QStringList, expected);
        QFETCH(int, readings);
        Fixture f(3, Watch::Scripted);
        const QDir dir(f.dir.path());
        for (const QString& op : QStringList{"-f1", "-f2", "+new", "+unreported"})
            QVERIFY(apply(dir, op));
        platform::FolderWatch::Events events;
        events.names = {"f1", "new"};
        events.lostTrack = lostTrack;
        f.scripted->report(events);
        f.settle();
        QStringList got = f.received();
        std::sort(got.begin(), got.end());
        QCOMPARE(got, expected);
        QCOMPARE(f.lister->readings(), readings);
    }

    // A reading alone finds a file written or replaced while no event told of it: rows do not keep the
    // size of before. Files left alone are not handed over again.
    void readingFindsWhatNoEventTold_data() {
        QTest::addColumn<QStringList>("ops");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("written") << QStringList{"=f1"} << QStringList{"=f1 5"};
        QTest::newRow("replaced by a folder") << QStringList{"-f1", "/f1"} << QStringList{"=f1/"};
        QTest::newRow("left alone") << QStringList{} << QStringList{};
    }
    void readingFindsWhatNoEventTold() {
        QFETCH(QStringList, ops);
        QFETCH(QStringList, expected);
        Fixture f(3, Watch::None);
        for (const QString& op : ops)
            QVERIFY2(apply(QDir(f.dir.path()), op), qPrintable(op));
        f.lister->read(f.dir.path(), 1);
        f.settle();
        QCOMPARE(f.received(), expected);
    }

    // Events read late come in one batch: each name is judged by what the folder holds at the end, so a
    // name that came and went within the batch is handed over as gone. The receiver may list it under
    // its own rename, and must lose that row.
    void oneBatchEndsAsTheFolderIs_data() {
        QTest::addColumn<QStringList>("ops");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("renamed, then the new name removed")
            << QStringList{"f0>g", "-g"} << QStringList{"f0", "g", "g"} << QStringList{"-f0", "-g"};
        QTest::newRow("renamed twice") << QStringList{"f0>g", "g>h"} << QStringList{"f0", "g", "g", "h"}
                                       << QStringList{"+h", "-f0", "-g"};
        QTest::newRow("removed and written again")
            << QStringList{"-f1", "+f1"} << QStringList{"f1", "f1"} << QStringList{"=f1 1"};
    }
    void oneBatchEndsAsTheFolderIs() {
        QFETCH(QStringList, ops);
        QFETCH(QStringList, names);
        QFETCH(QStringList, expected);
        Fixture f(3, Watch::Scripted);
        for (const QString& op : ops)
            QVERIFY2(apply(QDir(f.dir.path()), op), qPrintable(op));
        platform::FolderWatch::Events events;
        for (const QString& name : names)
            events.names.push_back(name.toUtf8());
        f.scripted->report(events);
        f.settle();
        QStringList got = f.received();
        std::sort(got.begin(), got.end());
        QCOMPARE(got, expected);
    }

    // A change the lister has handed over but the receiver's thread has not taken yet goes with the
    // lister: nothing is delivered from a lister that is gone.
    void waitingChangesGoWithTheLister() {
        Fixture f(3, Watch::Scripted);
        const int waits = f.scripted->waitUntilBlocked();
        QVERIFY(waits >= 0);
        QVERIFY(apply(QDir(f.dir.path()), QStringLiteral("+new")));
        platform::FolderWatch::Events events;
        events.names = {"new"};
        f.scripted->report(events);
        QVERIFY(f.scripted->waitForWaits(waits + 1)); // the change is posted, the receiver has not run
        QVERIFY(f.changes.empty());
        f.lister.reset();
        QCoreApplication::processEvents();
        QVERIFY(f.changes.empty());
    }
};

QTEST_GUILESS_MAIN(TestFolderLister)
#include "test_folder_lister.moc"
