// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// Replacing a settings file on Windows: the change sees the current content and leaves no temporary;
// a writer that holds the turn keeps the others out; a killed writer's temporary goes; what is not a
// regular file within the bound, or is read-only, stays as it is.
#include "platform/AtomicFileUpdate.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <windows.h>

using namespace std::chrono_literals;

namespace {

// Opening with WriteOnly empties a file that is already there. The QFile closes as the function
// returns, so the test can lock, replace or re-read the path straight away.
bool writeFile(const QString& path, const QByteArray& data) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// A failed open yields a marker text, so a comparison fails visibly and is not taken for an empty
// file.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// The change handed to update(). The text counts the updates that went through: no file gives
// "(none)+", a second update "(none)++", and "old" becomes "old+".
QByteArray appended(const std::optional<QByteArray>& old) {
    return old.value_or("(none)") + "+";
}

} // namespace

class TestWin32AtomicFileUpdate final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs before every test row. Assigning the new folder deletes the previous one, and m_path is
    // only a name at this point: a test that needs a file there makes it itself.
    void init() {
        m_root = std::make_unique<QTemporaryDir>();
        m_path = m_root->filePath(QStringLiteral("Ledgewin.ini"));
    }

    void updateSeesCurrentContentAndLeavesNoTemporary() {
        QVERIFY(AtomicFileUpdate::update(m_path, appended, 1s));
        QVERIFY(AtomicFileUpdate::update(m_path, appended, 1s));
        QCOMPARE(readFile(m_path), QByteArray("(none)++"));
        // Hidden files are listed too, so a leftover temporary would show whatever its attributes.
        // The lock file is expected to stay beside the settings file.
        QCOMPARE(QDir(m_root->path()).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{QStringLiteral("Ledgewin.ini"), QStringLiteral("Ledgewin.ini.lock")}));
        const auto stamp = AtomicFileUpdate::stamp(m_path);
        QVERIFY(stamp);
        // "(none)" is six bytes and the two updates added one each.
        QCOMPARE(stamp->size, 8);
        QVERIFY(AtomicFileUpdate::replace(m_path, "other", 1s));
        QCOMPARE(readFile(m_path), QByteArray("other"));
        QVERIFY(AtomicFileUpdate::stamp(m_path) != stamp);
    }

    void heldTurnKeepsWritersOut() {
        QVERIFY(writeFile(m_path, "old"));
        QVERIFY(AtomicFileUpdate::update(m_path, appended, 1s)); // makes the lock file
        // The share flags let the update open the lock file as well, so what turns it away is the
        // byte lock below and not a sharing violation.
        const HANDLE lock =
            CreateFileW(QDir::toNativeSeparators(m_path + QStringLiteral(".lock")).toStdWString().c_str(),
                        GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                        OPEN_EXISTING, 0, nullptr);
        QVERIFY(lock != INVALID_HANDLE_VALUE);
        OVERLAPPED at{};
        // Locks one byte at offset 0, which the zeroed OVERLAPPED gives. Windows holds such a lock
        // per handle, so it also shuts out other handles of this same process.
        QVERIFY(LockFileEx(lock, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at));
        QVERIFY(!AtomicFileUpdate::update(m_path, appended, 50ms));
        QVERIFY(!AtomicFileUpdate::replace(m_path, "new", 50ms));
        QCOMPARE(readFile(m_path), QByteArray("old+"));
        // Closing the handle gives up the lock, though Windows may take a moment to free it; the
        // next call has a second to wait.
        CloseHandle(lock);
        QVERIFY(AtomicFileUpdate::replace(m_path, "new", 1s));
        QCOMPARE(readFile(m_path), QByteArray("new"));
    }

    void killedWritersTemporaryGoes() {
        // Two lookalikes: the six-character ending is taken for a dead writer's temporary and
        // removed, while ".tmp.mine" must survive with its content.
        QVERIFY(writeFile(m_path + QStringLiteral(".tmp.Ab3dEf"), "half"));
        QVERIFY(writeFile(m_path + QStringLiteral(".tmp.mine"), "someone's own"));
        QVERIFY(AtomicFileUpdate::update(m_path, appended, 1s));
        QVERIFY(!QFile::exists(m_path + QStringLiteral(".tmp.Ab3dEf")));
        QCOMPARE(readFile(m_path + QStringLiteral(".tmp.mine")), QByteArray("someone's own"));
    }

    void unusableFilesStayAsTheyAre_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("state");
        QTest::newRow("folder") << QStringLiteral("folder") << int(AtomicFileUpdate::State::Unusable);
        QTest::newRow("past the bound") << QStringLiteral("large") << int(AtomicFileUpdate::State::Unusable);
        // Reading and replacing are judged apart: a read-only file reads normally, yet every
        // attempt to change it below must fail.
        QTest::newRow("read-only") << QStringLiteral("read-only") << int(AtomicFileUpdate::State::Readable);
    }
    void unusableFilesStayAsTheyAre() {
        QFETCH(QString, kind);
        QFETCH(int, state);
        // One byte over the limit, the smallest size that must be refused.
        const QByteArray large(AtomicFileUpdate::MaxFileSize + 1, 'x');
        if (kind == QLatin1String("folder"))
            QVERIFY(QDir().mkdir(m_path));
        else
            QVERIFY(writeFile(m_path, kind == QLatin1String("large") ? large : QByteArray("kept")));
        // Set after the content is written, since a read-only file could not be opened for
        // writing.
        if (kind == QLatin1String("read-only"))
            QVERIFY(SetFileAttributesW(QDir::toNativeSeparators(m_path).toStdWString().c_str(),
                                       FILE_ATTRIBUTE_READONLY));
        QCOMPARE(int(AtomicFileUpdate::read(m_path).state), state);
        QVERIFY(!AtomicFileUpdate::update(m_path, appended, 1s));
        // The large row makes no claim about replace(), which needs nothing from the old content.
        if (kind != QLatin1String("large"))
            QVERIFY(!AtomicFileUpdate::replace(m_path, "new", 1s));
        if (kind == QLatin1String("read-only"))
            QCOMPARE(readFile(m_path), QByteArray("kept"));
        if (kind == QLatin1String("large"))
            QCOMPARE(QFileInfo(m_path).size(), large.size());
        if (kind == QLatin1String("folder"))
            QVERIFY(QFileInfo(m_path).isDir());
        // In each row something already has the name, so creating must fail whatever its kind.
        QVERIFY(!AtomicFileUpdate::createNew(m_path, "new"));
    }

    void createNewNeverReplaces() {
        QVERIFY(AtomicFileUpdate::createNew(m_path, "first"));
        QVERIFY(!AtomicFileUpdate::createNew(m_path, "second"));
        QCOMPARE(readFile(m_path), QByteArray("first"));
    }

private:
    std::unique_ptr<QTemporaryDir> m_root;
    QString m_path;
};

QTEST_GUILESS_MAIN(TestWin32AtomicFileUpdate)
#include "test_win32_atomic_file_update.moc"
