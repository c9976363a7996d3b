// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "framework/Form.h"
#include "framework/ScreenSource.h"
#include "framework/UserFeedback.h"
#include "settings/IniFile.h"
#include "settings/WindowStateSaver.h"
#include "support/FixedScreenSource.h"
#include "support/RecordingFeedback.h"
#include "support/StrictSettings.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

#include <memory>

namespace {

// Every key the saver may touch, and the view style that the first test reads itself.
const QStringList kKnownKeys{"mainform/Saved",     "mainform/Left",    "mainform/Top",
                             "mainform/Maximized", "mainform/Monitor", "settings/viewstyle"};

struct Fixture {
    Fixture()
        : screen(QSize(1024, 768), QRect(0, 0, 1024, 738))
        , path(dir.filePath(QStringLiteral("lw.ini")))
        , ini(path)
        , store(kKnownKeys, &ini) {
        auto window = std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint);
        window->setGeometry(592, 111, 792, 95);
        form = std::make_unique<Form>(std::move(window), screen);
    }

    QTemporaryDir dir;
    FixedScreenSource screen;
    QString path;
    IniFile ini;
    StrictSettings store;
    RecordingFeedback feedback;
    std::unique_ptr<Form> form;
};

} // namespace

class TestWindowStateSaver final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The saver's step runs before the handler that was there, on each of the three events, and the
    // store sees the run's accesses in order: "Saved" at creation; "Left", "Top", "Maximized" at the
    // first show; "Maximized", "Left", "Top", "Saved" written at close.
    void chainsInFrontOfTheFormsHandlersInOrder() {
        Fixture f;
        QStringList& log = f.store.log;
        f.form->onCreate = TNotifyEvent([&](QObject*) { log << QStringLiteral("FormCreate"); });
        f.form->onShow = TNotifyEvent([&](QObject* sender) {
            log << QStringLiteral("FormShow");
            f.store.readString(QStringLiteral("settings"), QStringLiteral("viewstyle"), QStringLiteral("l"));
            QCOMPARE(sender, f.form.get());
        });
        f.form->onClose = TNotifyEvent([&](QObject*) { log << QStringLiteral("own close"); });
        WindowStateSaver saver(*f.form, f.store, f.feedback);
        QCOMPARE(saver.objectName(), QStringLiteral("RzFormState1"));

        f.form->create();
        f.form->show();
        QVERIFY(!QFile::exists(f.path)); // reads alone never create the file
        QVERIFY(f.form->close());
        QCOMPARE(log, QStringList({
                          "read mainform/Saved",
                          "FormCreate",
                          "read mainform/Left",
                          "read mainform/Top",
                          "read mainform/Maximized",
                          "read mainform/Monitor",
                          "FormShow",
                          "read settings/viewstyle",
                          "write mainform/Maximized",
                          "write mainform/Left",
                          "write mainform/Top",
                          "write mainform/Saved",
                          "own close",
                      }));
    }

    void detachingPutsTheHandlersBack() {
        Fixture f;
        int own = 0;
        f.form->onShow = TNotifyEvent([&](QObject*) { ++own; });
        { WindowStateSaver saver(*f.form, f.store, f.feedback); }
        QVERIFY(!f.form->onCreate.assigned());
        QVERIFY(!f.form->onClose.assigned());
        f.form->onShow(f.form.get());
        QCOMPARE(own, 1);
        QCOMPARE(f.store.log, QStringList());
    }

    // A saver that lives as a child of its form is destroyed after the form's handler slots; it must not
    // touch them then (a sanitizer build sees a touch), nor save anything on the way out.
    void childOfTheFormOutlivingItsSlotsIsHarmless() {
        Fixture f;
        QStringList order;
        auto* saver = new WindowStateSaver(*f.form, f.store, f.feedback, f.form.get());
        connect(f.form.get(), &QObject::destroyed, this, [&] { order << QStringLiteral("form"); });
        connect(saver, &QObject::destroyed, this, [&] { order << QStringLiteral("saver"); });
        f.form.reset();
        QCOMPARE(order, QStringList({"form", "saver"}));
        QCOMPARE(f.store.log, QStringList());
        QVERIFY(!QFile::exists(f.path));
        QCOMPARE(f.feedback.boxes.size(), size_t(0));
    }

    void restore_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QRect>("bounds");
        QTest::newRow("nothing stored: stays") << QByteArray() << QRect(592, 111, 792, 95);
        QTest::newRow("stored position, size kept")
            << QByteArray("[mainform]\nLeft=100\nTop=200\nMaximized=1\n") << QRect(100, 200, 792, 95);
        QTest::newRow("Left abc reads as the current left")
            << QByteArray("[mainform]\nLeft=abc\nTop=50\n") << QRect(592, 50, 792, 95);
        QTest::newRow("off every monitor goes to 0,0")
            << QByteArray("[mainform]\nLeft=5000\nTop=10\n") << QRect(0, 0, 792, 95);
        QTest::newRow("above the screen goes to 0,0")
            << QByteArray("[mainform]\nLeft=10\nTop=-1\n") << QRect(0, 0, 792, 95);
    }
    void restore() {
        QFETCH(QByteArray, file);
        QFETCH(QRect, bounds);
        Fixture f;
        if (!file.isNull())
            QVERIFY(writeFile(f.path, file));
        WindowStateSaver saver(*f.form, f.store, f.feedback);
        f.form->show();
        QCOMPARE(f.form->boundsRect().toQRect(), bounds);
    }

    // The report view chosen, then Exit while the bar lies open along the bottom of a 1024 x 738 work
    // area, 95 pixels thick: the file holds the view style and the four placement keys, in that order.
    void reportViewThenExitWritesTheFiveKeysInOrder() {
        Fixture f;
        WindowStateSaver saver(*f.form, f.ini, f.feedback);
        f.form->create();
        f.form->setAlign(alBottom);
        f.form->show();
        QCOMPARE(f.form->boundsRect().toQRect(), QRect(0, 643, 1024, 95));
        f.ini.writeString(QStringLiteral("settings"), QStringLiteral("viewstyle"), QStringLiteral("r"));
        QVERIFY(f.form->close());
        QCOMPARE(readFile(f.path), QByteArray("[settings]\nviewstyle=r\n"
                                              "[mainform]\nMaximized=0\nLeft=0\nTop=643\nSaved=1\n"));
        QCOMPARE(f.feedback.boxes.size(), size_t(0));
    }

    // The monitor the bar docks on, kept by name: read at the show, written after the placement only
    // when one was chosen, and a name that is not there now docks the bar on the primary monitor while
    // the name itself is kept for when that monitor returns.
    void monitorKeptByName_data() {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("chosen"); // during the run; empty: none
        QTest::addColumn<QRect>("bounds");   // where the open bar docks after the show
        QTest::addColumn<QByteArray>("written");
        const QByteArray placement("[mainform]\nMaximized=0\nLeft=0\nTop=643\nSaved=1\n");
        QTest::newRow("old file without the key: primary, file as before")
            << QByteArray() << QString() << QRect(0, 643, 1024, 95) << placement;
        QTest::newRow("stored monitor that is there")
            << QByteArray("[mainform]\nMonitor=RIGHT\n") << QString() << QRect(1024, 673, 1024, 95)
            << QByteArray("[mainform]\nMonitor=RIGHT\nMaximized=0\nLeft=1024\nTop=673\nSaved=1\n");
        QTest::newRow("stored monitor that is gone: primary, name kept")
            << QByteArray("[mainform]\nMonitor=DP-9\n") << QString() << QRect(0, 643, 1024, 95)
            << QByteArray("[mainform]\nMonitor=DP-9\nMaximized=0\nLeft=0\nTop=643\nSaved=1\n");
        QTest::newRow("chosen during the run: written last")
            << QByteArray() << QStringLiteral("RIGHT") << QRect(0, 643, 1024, 95)
            << QByteArray("[mainform]\nMaximized=0\nLeft=1024\nTop=673\nSaved=1\nMonitor=RIGHT\n");
    }
    void monitorKeptByName() {
        QFETCH(QByteArray, stored);
        QFETCH(QString, chosen);
        QFETCH(QRect, bounds);
        QFETCH(QByteArray, written);
        Fixture f;
        f.screen.setMonitors(
            {{QStringLiteral("LEFT"), QRect(0, 0, 1024, 768), QRect(0, 0, 1024, 738)},
             {QStringLiteral("RIGHT"), QRect(1024, 0, 1024, 768), QRect(1024, 0, 1024, 768)}});
        if (!stored.isNull())
            QVERIFY(writeFile(f.path, stored));
        WindowStateSaver saver(*f.form, f.ini, f.feedback);
        f.form->create();
        f.form->setAlign(alBottom);
        f.form->show();
        QCOMPARE(f.form->boundsRect().toQRect(), bounds);
        if (!chosen.isEmpty())
            f.form->setMonitor(chosen);
        QVERIFY(f.form->close());
        QCOMPARE(readFile(f.path), written);
    }

    // A refused write ends the save with an "Error" box showing the message as it is; the keys after it
    // are not written and the close goes on.
    void refusedWriteShowsErrorAndStops_data() {
        QTest::addColumn<QString>("refusedKey");
        QTest::addColumn<QStringList>("writes");
        QTest::newRow("Maximized") << "Maximized" << QStringList({"write mainform/Maximized"});
        QTest::newRow("Top") << "Top"
                             << QStringList({"write mainform/Maximized", "write mainform/Left",
                                             "write mainform/Top"});
    }
    void refusedWriteShowsErrorAndStops() {
        QFETCH(QString, refusedKey);
        QFETCH(QStringList, writes);
        Fixture f;
        bool ownCloseRan = false;
        f.form->onClose = TNotifyEvent([&](QObject*) { ownCloseRan = true; });
        f.store.refusedKey = refusedKey;
        WindowStateSaver saver(*f.form, f.store, f.feedback);
        QVERIFY(f.form->close());
        QCOMPARE(f.store.log, writes);
        QVERIFY(ownCloseRan);
        QCOMPARE(f.feedback.boxes.size(), size_t(1));
        QCOMPARE(f.feedback.boxes[0].caption, QStringLiteral("Error"));
        QCOMPARE(f.feedback.boxes[0].text, f.store.refusalMessage);
        QCOMPARE(f.feedback.boxes[0].icon, MessageIcon::Error);
    }

    // The same through the real store, whose folder is gone or whose file cannot be used: the box names
    // the file, with no full stop, and the file is left as it was.
    void refusedByTheSystemShowsThePath_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("folderInItsPlace");
        QTest::newRow("the folder is gone") << "gone/lw.ini" << false;
        QTest::newRow("a folder in the file's place") << "lw.ini" << true;
    }
    void refusedByTheSystemShowsThePath() {
        QFETCH(QString, file);
        QFETCH(bool, folderInItsPlace);
        Fixture f;
        IniFile lost(f.dir.filePath(file));
        if (folderInItsPlace)
            QVERIFY(QDir().mkdir(lost.path()));
        WindowStateSaver saver(*f.form, lost, f.feedback);
        QVERIFY(f.form->close());
        QCOMPARE(f.feedback.boxes.size(), size_t(1));
        QCOMPARE(f.feedback.boxes[0].caption, QStringLiteral("Error"));
        QCOMPARE(f.feedback.boxes[0].text, QStringLiteral("Unable to write to ") + lost.path());
        QCOMPARE(QFileInfo(lost.path()).isDir(), folderInItsPlace);
        QCOMPARE(QFileInfo::exists(lost.path()), folderInItsPlace);
    }
};

QTEST_MAIN(TestWindowStateSaver)
#include "test_window_state_saver.moc"
