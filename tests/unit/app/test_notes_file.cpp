// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "app/NotesFile.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using State = NotesFile::Loaded::State;
using Saved = NotesFile::Saved;

const QString kName = QStringLiteral("ledgewin.notes.txt");

// What stands at the notes file's path before the test: "none", "file" (holding the row's bytes),
// "folder", "sparse" (a file one byte over the real bound, of holes where the system makes them), "link"
// (a link to a file holding the bytes), or a special entry that only some systems have (makeSpecialEntry).
bool makeEntry(const QString& kind, const QString& path, const QByteArray& bytes) {
    const QString target = QFileInfo(path).absolutePath() + QStringLiteral("/elsewhere.txt");
    if (kind == QLatin1String("none"))
        return true;
    if (kind == QLatin1String("file"))
        return writeFile(path, bytes);
    if (kind == QLatin1String("folder"))
        return QDir().mkdir(path);
    if (kind == QLatin1String("link"))
        return writeFile(target, bytes) && makeSpecialEntry(kind, path, target);
    if (kind == QLatin1String("sparse")) {
        QFile file(path);
        return writeFile(path, QByteArray()) && file.resize(NotesFile::kMaxBytes + 1);
    }
    return makeSpecialEntry(kind, path, target);
}

// A text of at least `bytes` bytes in UTF-8, in lines, with characters of two and three bytes.
QString textOf(qsizetype bytes) {
    QString text;
    for (int i = 0; text.toUtf8().size() < bytes; ++i)
        text += QStringLiteral("line %1: Grüße, €, and more notes of the day\n").arg(i).repeated(1000);
    return text;
}

} // namespace

class TestNotesFile final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // What a start finds at the notes file's path. Only a regular file within the bound is read, and a
    // pipe or a device never holds the start up; bytes that are not UTF-8 are read one for one.
    void load_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("text");   // when read
        QTest::addColumn<QString>("reason"); // part of it, when unreadable
        QTest::addColumn<bool>("notUtf8");   // the bytes come back as they are, for a backup

        const QByteArray big = textOf(3 * 1024 * 1024).toUtf8();
        QTest::newRow("no file") << "none" << QByteArray() << int(State::Missing) << ""
                                 << "" << false;
        QTest::newRow("empty file") << "file" << QByteArray("") << int(State::Read) << ""
                                    << "" << false;
        QTest::newRow("UTF-8") << "file" << QByteArray("Gr\xc3\xbc\xc3\x9f\x65 \xe2\x82\xac\n")
                               << int(State::Read) << QStringLiteral("Grüße €\n") << "" << false;
        QTest::newRow("UTF-8 with a byte-order mark, kept")
            << "file" << QByteArray("\xef\xbb\xbfnotes") << int(State::Read) << QStringLiteral("\uFEFFnotes")
            << "" << false;
        QTest::newRow("Latin-1 bytes: none replaced")
            << "file" << QByteArray("caf\xe9 na\xefve \xb0\n") << int(State::Read)
            << QStringLiteral("café naïve °\n") << "" << true;
        QTest::newRow("UTF-8 cut in the middle of a character")
            << "file" << QByteArray("ab\xe2\x82") << int(State::Read) << QStringLiteral("ab\u00e2\u0082")
            << "" << true;
        QTest::newRow("over 1 MiB") << "file" << big << int(State::Read) << QString::fromUtf8(big) << ""
                                    << false;
        if (specialEntriesExist()) {
            QTest::newRow("link to a file") << "link" << QByteArray("linked") << int(State::Read) << "linked"
                                            << "" << false;
            QTest::newRow("link that leads nowhere: no notes yet")
                << "dangling" << QByteArray() << int(State::Missing) << ""
                << "" << false;
            QTest::newRow("pipe") << "fifo" << QByteArray() << int(State::Unreadable) << ""
                                  << "pipe" << false;
            QTest::newRow("link to itself") << "loop" << QByteArray() << int(State::Unreadable) << ""
                                            << "symbolic links" << false;
            QTest::newRow("link to /dev/zero") << "device" << QByteArray() << int(State::Unreadable) << ""
                                               << "device" << false;
        }
        QTest::newRow("folder") << "folder" << QByteArray() << int(State::Unreadable) << ""
                                << "folder" << false;
        QTest::newRow("one byte over the bound") << "sparse" << QByteArray() << int(State::Unreadable) << ""
                                                 << "larger than 268435456 bytes" << false;
    }
    void load() {
        QFETCH(QString, kind);
        QFETCH(QByteArray, bytes);
        QFETCH(int, state);
        QFETCH(QString, text);
        QFETCH(QString, reason);
        QFETCH(bool, notUtf8);
        QTemporaryDir dir;
        const QString path = dir.filePath(kName);
        QVERIFY(makeEntry(kind, path, bytes));
        const NotesFile::Loaded loaded = NotesFile::load(path);
        QCOMPARE(int(loaded.state), state);
        QCOMPARE(loaded.text, text);
        QVERIFY2(loaded.reason.contains(reason), qPrintable(loaded.reason));
        QCOMPARE(loaded.reason.isEmpty(), reason.isEmpty());
        QCOMPARE(loaded.notUtf8, notUtf8 ? bytes : QByteArray());
        QCOMPARE(loaded.notUtf8.isNull(), !notUtf8);
    }

    // The bound holds to the byte, counted in the file's bytes.
    void loadBound_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("state");
        QTest::newRow("at the bound") << QByteArray(16, 'x') << int(State::Read);
        QTest::newRow("one byte over") << QByteArray(17, 'x') << int(State::Unreadable);
    }
    void loadBound() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, state);
        QTemporaryDir dir;
        const QString path = dir.filePath(kName);
        QVERIFY(writeFile(path, bytes));
        QCOMPARE(int(NotesFile::load(path, 16).state), state);
    }

    // A save puts the whole text in place as UTF-8, whatever was there and whatever its size below the
    // bound; over the bound nothing is written. A link stays a link and its target gets the text.
    void save_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("maxBytes");
        QTest::addColumn<int>("saved");

        const qint64 cap = NotesFile::kMaxBytes;
        const QByteArray big = textOf(2'300'000).toUtf8();
        QTest::newRow("new file") << "none" << QByteArray() << "first words" << cap << int(Saved::Done);
        QTest::newRow("over 1 MiB") << "none" << QByteArray() << QString::fromUtf8(big) << cap
                                    << int(Saved::Done);
        QTest::newRow("one word over a file of 2.3 MB") << "file" << big << "word" << cap << int(Saved::Done);
        QTest::newRow("2.3 MB over a file of 2.3 MB")
            << "file" << big << QString::fromUtf8(big) + QStringLiteral("more") << cap << int(Saved::Done);
        QTest::newRow("Latin-1 text written as UTF-8")
            << "file" << QByteArray("caf\xe9") << QStringLiteral("café") << cap << int(Saved::Done);
        QTest::newRow("at the bound")
            << "file" << QByteArray("old") << QString(16, QLatin1Char('x')) << qint64(16) << int(Saved::Done);
        QTest::newRow("one byte over the bound")
            << "file" << QByteArray("old") << QString(17, QLatin1Char('x')) << qint64(16)
            << int(Saved::TooLarge);
        QTest::newRow("over the bound in bytes, not in characters")
            << "file" << QByteArray("old") << QString(6, QChar(0x20AC)) << qint64(16) << int(Saved::TooLarge);
        if (!specialEntriesExist())
            return;
        QTest::newRow("through a link") << "link" << QByteArray("old") << "new" << cap << int(Saved::Done);
        QTest::newRow("through a link that leads nowhere")
            << "dangling" << QByteArray() << "new" << cap << int(Saved::Done);
        QTest::newRow("a link to itself") << "loop" << QByteArray() << "new" << cap << int(Saved::Refused);
        QTest::newRow("a pipe put in the file's place")
            << "fifo" << QByteArray() << "new" << cap << int(Saved::Refused);
    }
    void save() {
        QFETCH(QString, kind);
        QFETCH(QByteArray, before);
        QFETCH(QString, text);
        QFETCH(qint64, maxBytes);
        QFETCH(int, saved);
        QTemporaryDir dir;
        const QString path = dir.filePath(kName);
        const QString target = dir.filePath(QStringLiteral("elsewhere.txt"));
        QVERIFY(makeEntry(kind, path, before));
        const QStringList entriesBefore = folderEntries(dir.path());

        QCOMPARE(int(NotesFile::save(path, text, maxBytes)), saved);

        const bool linked = kind == QLatin1String("link") || kind == QLatin1String("dangling");
        if (linked)
            QCOMPARE(linkText(path), QFile::encodeName(target));
        const QString written = linked ? target : path;
        if (saved == int(Saved::Done))
            QCOMPARE(readFile(written), text.toUtf8());
        else if (kind == QLatin1String("fifo"))
            QVERIFY(!QFileInfo(path).isFile() && QFileInfo::exists(path));
        else if (kind == QLatin1String("loop"))
            QCOMPARE(linkText(path), QFile::encodeName(path));
        else
            QCOMPARE(readFile(written), before);
        // Nothing is left beside the file but the writers' lock.
        QStringList entries = folderEntries(dir.path());
        entries.removeOne(QFileInfo(written).fileName() + QStringLiteral(".lock"));
        if (!entriesBefore.contains(QFileInfo(written).fileName()) && saved == int(Saved::Done))
            entries.removeOne(QFileInfo(written).fileName());
        QCOMPARE(entries, entriesBefore);
    }

    // The bytes of a notes file that is not UTF-8 go to a backup beside it, flushed, never over another
    // file; a backup of the same bytes from an earlier start is named again instead of made anew.
    void backUp() {
        QTemporaryDir dir;
        const QString path = dir.filePath(kName);
        const QByteArray latin1("caf\xe9\n");
        QCOMPARE(NotesFile::backUp(path, latin1), path + QStringLiteral(".orig"));
        QCOMPARE(readFile(path + QStringLiteral(".orig")), latin1);
        QCOMPARE(NotesFile::backUp(path, latin1), path + QStringLiteral(".orig"));
        // Taken by a link that leads nowhere (a file where the system has no such links).
        const QString taken = path + QStringLiteral(".orig.2");
        QVERIFY(specialEntriesExist()
                    ? makeSpecialEntry(QStringLiteral("dangling"), taken, dir.filePath("nowhere"))
                    : writeFile(taken, "taken"));
        QCOMPARE(NotesFile::backUp(path, "na\xefve\n"), path + QStringLiteral(".orig.3"));
        QCOMPARE(readFile(path + QStringLiteral(".orig")), latin1);
        QCOMPARE(readFile(path + QStringLiteral(".orig.3")), QByteArray("na\xefve\n"));
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("nowhere"))));
        QCOMPARE(NotesFile::backUp(dir.filePath(QStringLiteral("no-folder/") + kName), latin1), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(TestNotesFile)
#include "test_notes_file.moc"
