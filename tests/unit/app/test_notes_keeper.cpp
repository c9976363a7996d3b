// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "app/NotesKeeper.h"
#include "framework/Timer.h"
#include "support/TestFiles.h"
#include "textbox/TextDocument.h"
#include "textbox/TextView.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString kDefaultText = QStringLiteral("Your text box");

// A text box with the default text, its keeper and the keeper's timer and clock, on a notes file in a
// fresh folder.
struct Fixture {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("ledgewin.notes.txt"));
    TextView box;
    Timer timer;
    qint64 now = 0;
    std::unique_ptr<NotesKeeper> keeper;

    Fixture() { box.setPlainText(kDefaultText); }
    // The keeper, not yet restored (a test connects to it or sets its bound first).
    NotesKeeper& make() {
        keeper = std::make_unique<NotesKeeper>(path, *box.document(), timer, [this] { return now; });
        return *keeper;
    }
    NotesKeeper& start() {
        make().restore();
        return *keeper;
    }
    // Types at the start of the text.
    void type(const QString& text) { box.document()->insert(0, text); }
};

} // namespace

class TestNotesKeeper final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void restore_data() {
        QTest::addColumn<QByteArray>("file"); // "<none>": no notes file
        QTest::addColumn<QString>("shown");
        QTest::newRow("no notes file yet: the default text") << QByteArray("<none>") << kDefaultText;
        QTest::newRow("saved notes") << QByteArray("line one\nline two\n") << "line one\nline two\n";
        QTest::newRow("saved empty notes stay empty") << QByteArray() << "";
        QTest::newRow("UTF-8 text") << QByteArray("Gr\xc3\xbc\xc3\x9f\x65 \xe2\x82\xac")
                                    << QStringLiteral("Grüße €");
    }
    void restore() {
        QFETCH(QByteArray, file);
        QFETCH(QString, shown);
        Fixture f;
        if (file != "<none>")
            QVERIFY(writeFile(f.path, file));
        QSignalSpy problems(&f.start(), &NotesKeeper::problem);
        QCOMPARE(f.box.toPlainText(), shown);
        QVERIFY(problems.isEmpty());
        // Restoring is no change: nothing is scheduled, and a run without typing writes nothing.
        QVERIFY(!f.timer.isRunning());
        f.keeper->saveNow();
        QCOMPARE(readFile(f.path), file == "<none>" ? kNoFile : file);
    }

    // A notes file that cannot be read is reported at once (the start does not wait on it) and never
    // written over, not even with what is typed: the box starts empty and saving stays off.
    void unreadableFileIsReportedAndKept_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("folder (unreadable even for root)") << "folder"
                                                           << "folder";
        if (specialEntriesExist()) {
            QTest::newRow("pipe without a writer") << "fifo"
                                                   << "pipe";
            QTest::newRow("link to /dev/zero") << "device"
                                               << "device";
        }
        QTest::newRow("larger than the bound") << "big"
                                               << "larger than 64 bytes";
    }
    void unreadableFileIsReportedAndKept() {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        Fixture f;
        if (kind == QLatin1String("folder"))
            QVERIFY(QDir().mkdir(f.path));
        else if (kind != QLatin1String("big"))
            QVERIFY(makeSpecialEntry(kind, f.path, QString()));
        else
            QVERIFY(writeFile(f.path, QByteArray(65, 'n')));
        const QStringList before = folderEntries(f.dir.path());
        f.make();
        f.keeper->setMaxBytes(64);
        QSignalSpy problems(f.keeper.get(), &NotesKeeper::problem);
        f.keeper->restore();
        QCOMPARE(problems.size(), 1);
        const QString message = problems.at(0).at(0).toString();
        QVERIFY2(message.contains(f.path) && message.contains(reason), qPrintable(message));
        QVERIFY(!f.keeper->saving());
        QCOMPARE(f.box.toPlainText(), QString()); // not the default text: the user's notes exist
        f.type(QStringLiteral("typed"));
        QVERIFY(!f.timer.isRunning());
        f.keeper->saveNow();
        QCOMPARE(problems.size(), 1);
        QCOMPARE(folderEntries(f.dir.path()), before);
        if (kind == QLatin1String("big"))
            QCOMPARE(readFile(f.path), QByteArray(65, 'n'));
    }

    // A notes file that is not UTF-8 is shown byte for byte, and its bytes are in a backup that the title
    // line names before anything is saved; the first save then writes the notes as UTF-8.
    void notUtf8FileIsBackedUpBeforeTheFirstSave() {
        Fixture f;
        const QByteArray latin1("caf\xe9 na\xefve\n");
        QVERIFY(writeFile(f.path, latin1));
        f.make();
        QSignalSpy problems(f.keeper.get(), &NotesKeeper::problem);
        f.keeper->restore();
        const QString backup = f.path + QStringLiteral(".orig");
        QCOMPARE(problems.size(), 1);
        QVERIFY2(problems.at(0).at(0).toString().contains(backup),
                 qPrintable(problems.at(0).at(0).toString()));
        QCOMPARE(readFile(backup), latin1);
        QCOMPARE(readFile(f.path), latin1);
        QCOMPARE(f.box.toPlainText(), QStringLiteral("café naïve\n"));
        QVERIFY(f.keeper->saving());
        f.type(QStringLiteral("€ "));
        f.keeper->saveNow();
        QCOMPARE(readFile(f.path), QStringLiteral("€ café naïve\n").toUtf8());
        QCOMPARE(readFile(backup), latin1);
        QCOMPARE(problems.size(), 1);
    }

    // Without a backup of its bytes the file is never written over: saving is off for the run.
    void notUtf8FileWithoutBackupIsKept() {
        if (!folderPermissionsBind())
            QSKIP("a read-only folder does not keep this process out (root, or Windows); the unprivileged "
                  "Linux run covers this");
        Fixture f;
        const QByteArray latin1("caf\xe9\n");
        QVERIFY(writeFile(f.path, latin1));
        QVERIFY(QFile::setPermissions(f.dir.path(), QFile::ReadOwner | QFile::ExeOwner));
        QSignalSpy problems(&f.make(), &NotesKeeper::problem);
        f.keeper->restore();
        QCOMPARE(problems.size(), 1);
        QVERIFY2(problems.at(0).at(0).toString().contains(QStringLiteral("not kept")),
                 qPrintable(problems.at(0).at(0).toString()));
        QVERIFY(!f.keeper->saving());
        f.type(QStringLiteral("typed "));
        f.keeper->saveNow();
        QVERIFY(QFile::setPermissions(f.dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QCOMPARE(readFile(f.path), latin1);
        QCOMPARE(folderEntries(f.dir.path()), QStringList{QStringLiteral("ledgewin.notes.txt")});
    }

    // Notes over the bound are not saved and the user is told once; the file keeps the last saved text,
    // and once the notes are short enough again they are saved, and a later failure is told again.
    void tooLargeIsToldAndSavedOnceShorter() {
        Fixture f;
        f.make();
        f.keeper->setMaxBytes(64);
        QSignalSpy problems(f.keeper.get(), &NotesKeeper::problem);
        f.keeper->restore();
        f.box.setPlainText(QStringLiteral("short"));
        f.keeper->saveNow();
        for (int save = 0; save < 2; ++save) {
            f.box.setPlainText(QString(65, QLatin1Char('x')));
            f.timer.fire();
            f.keeper->waitForWrites();
            QVERIFY(f.keeper->hasUnsavedChanges());
        }
        QCOMPARE(problems.size(), 1);
        QVERIFY2(problems.at(0).at(0).toString().contains(QStringLiteral("64 bytes")),
                 qPrintable(problems.at(0).at(0).toString()));
        QCOMPARE(readFile(f.path), QByteArray("short"));
        f.box.setPlainText(QStringLiteral("shorter again"));
        f.timer.fire();
        f.keeper->waitForWrites();
        QVERIFY(!f.keeper->hasUnsavedChanges());
        QCOMPARE(readFile(f.path), QByteArray("shorter again"));
        f.box.setPlainText(QString(65, QLatin1Char('y')));
        f.keeper->saveNow();
        QCOMPARE(problems.size(), 2);
        QCOMPARE(readFile(f.path), QByteArray("shorter again"));
    }

    // A save follows a quiet second after the last change; steady typing is saved within two seconds of
    // its first unsaved change.
    void savesAfterTypingStops_data() {
        QTest::addColumn<QList<int>>("changesAt"); // clock times of the changes, in ms
        QTest::addColumn<int>("interval");         // the timer's interval after the last change
        QTest::newRow("one change") << QList<int>{0} << 1000;
        QTest::newRow("changes close together push the save back") << QList<int>{0, 300, 800} << 1000;
        QTest::newRow("steady typing: at most two seconds in all") << QList<int>{0, 700, 1400} << 600;
        QTest::newRow("past the longest wait: at once") << QList<int>{0, 1000, 2100} << 1;
    }
    void savesAfterTypingStops() {
        QFETCH(QList<int>, changesAt);
        QFETCH(int, interval);
        Fixture f;
        f.start();
        for (const int t : changesAt) {
            f.now = t;
            f.type(QStringLiteral("x"));
        }
        QVERIFY(f.timer.isRunning());
        QCOMPARE(f.timer.interval(), interval);
        QCOMPARE(readFile(f.path), kNoFile);
        f.timer.fire();
        QVERIFY(!f.timer.isRunning());
        f.keeper->waitForWrites();
        QCOMPARE(readFile(f.path), (QString(changesAt.size(), QLatin1Char('x')) + kDefaultText).toUtf8());
        QVERIFY(!f.keeper->hasUnsavedChanges());
    }

    // The file is replaced, never written in place: a hard link to the old file keeps the old text, and
    // no temporary file is left beside it.
    void saveReplacesTheFileAtomically() {
        Fixture f;
        QVERIFY(writeFile(f.path, "old notes"));
        const QString oldLink = f.dir.filePath(QStringLiteral("old-link"));
        QVERIFY(makeHardLink(f.path, oldLink));
        f.start();
        f.type(QStringLiteral("new "));
        f.keeper->saveNow();
        QCOMPARE(readFile(f.path), QByteArray("new old notes"));
        QCOMPARE(readFile(oldLink), QByteArray("old notes"));
        const QStringList left =
            QDir(f.dir.path()).entryList({QStringLiteral("*.tmp.*")}, QDir::Files | QDir::Hidden);
        QCOMPARE(left, QStringList());
    }

    // Exit and the end of the session save what the timer has not saved yet.
    void saveNowWritesWhatIsPending() {
        Fixture f;
        f.start();
        f.box.setPlainText(QStringLiteral("all new"));
        QVERIFY(f.timer.isRunning());
        f.keeper->saveNow();
        QVERIFY(!f.timer.isRunning());
        QCOMPARE(readFile(f.path), QByteArray("all new"));
        QVERIFY(!f.keeper->hasUnsavedChanges());
    }

    // A save the system refuses is reported once, and the text stays unsaved so that a later save can
    // still keep it.
    void refusedSaveIsReportedOnce() {
        Fixture f;
        f.path = f.dir.filePath(QStringLiteral("no-such-folder/ledgewin.notes.txt"));
        QSignalSpy problems(&f.start(), &NotesKeeper::problem);
        f.type(QStringLiteral("a"));
        f.timer.fire();
        f.keeper->waitForWrites();
        QTRY_COMPARE(problems.size(), 1);
        QVERIFY(problems.at(0).at(0).toString().contains(f.path));
        QVERIFY(f.keeper->hasUnsavedChanges());
        f.type(QStringLiteral("b"));
        f.keeper->saveNow();
        QCOMPARE(problems.size(), 1);
        QVERIFY(QDir().mkdir(f.dir.filePath(QStringLiteral("no-such-folder"))));
        f.keeper->saveNow();
        QCOMPARE(readFile(f.path), (QStringLiteral("ba") + kDefaultText).toUtf8());
    }

    // A text of several MB survives a save and a restore unchanged.
    void bigTextRoundTrip() {
        QString text;
        for (int i = 0; text.size() < 6'000'000; ++i)
            text += QStringLiteral("Zeile %1 – some notes with ümlauts\n").arg(i);
        Fixture f;
        f.start();
        f.box.setPlainText(text);
        f.keeper->saveNow();
        QCOMPARE(QFileInfo(f.path).size(), text.toUtf8().size());
        Fixture g;
        g.path = f.path;
        g.start();
        QTRY_VERIFY(!g.keeper->loading());
        QCOMPARE(g.box.toPlainText(), text);
    }

    // A long text comes in piece by piece while the loop runs. What is typed meanwhile is kept, and a save
    // asked for before the last piece (an end of the session) writes the whole notes, never a part.
    void longTextComesInPieces_data() {
        QTest::addColumn<bool>("endAtOnce");
        QTest::newRow("typed while loading, saved by the timer") << false;
        QTest::newRow("ended before the last piece") << true;
    }
    void longTextComesInPieces() {
        QFETCH(bool, endAtOnce);
        QString text;
        for (int i = 0; text.size() < 5 * NotesKeeper::kPieceSize; ++i)
            text += QStringLiteral("line %1 \U0001F600 with a character of two code units\n").arg(i);
        Fixture f;
        QVERIFY(writeFile(f.path, text.toUtf8()));
        f.start();
        QVERIFY(f.keeper->loading());
        const QString first = f.box.toPlainText();
        QVERIFY(first.size() <= NotesKeeper::kPieceSize);
        QVERIFY(text.startsWith(first));
        QVERIFY(first.endsWith(QLatin1Char('\n')));
        QVERIFY(!f.timer.isRunning()); // loading is no change
        f.type(QStringLiteral("typed "));
        if (endAtOnce) {
            f.keeper->saveNow();
            QVERIFY(!f.keeper->loading());
        } else {
            QTRY_VERIFY(!f.keeper->loading());
            f.timer.fire();
            f.keeper->waitForWrites();
        }
        QCOMPARE(f.box.toPlainText(), QStringLiteral("typed ") + text);
        QCOMPARE(readFile(f.path), (QStringLiteral("typed ") + text).toUtf8());
        QVERIFY(f.box.document()->isUndoRedoEnabled());
    }
};

QTEST_MAIN(TestNotesKeeper)
#include "test_notes_keeper.moc"
