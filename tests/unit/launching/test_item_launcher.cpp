// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// The real launcher against the desktop's own machinery (GIO, the MIME associations of a home of the
// test's own): documents and launchers start in the folder the item lies in, launchers are shown by
// their Name and Icon, and the question window answers once.

#include "launching/ItemLauncher.h"
#include "listing/StoreFolderModel.h"
#include "support/TestFiles.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include <optional>

namespace {

// A launcher file in the store: Exec records the working folder into "ran", beside it.
QByteArray recordingLauncher(const QByteArray& extra = {}) {
    return "[Desktop Entry]\nType=Application\nName=Recorder\nExec=sh -c \"pwd >ran.part && mv ran.part "
           "ran\"\n" +
           extra;
}

} // namespace

class TestItemLauncher final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        // A home of the test's own with one application, the default for plain text, that records
        // where it was started: before the first GIO call, which reads the associations once.
        QVERIFY(m_home.isValid());
        const QDir home(m_home.path());
        QVERIFY(home.mkpath(QStringLiteral("data/applications")) && home.mkpath(QStringLiteral("config")));
        const QString recorder = home.filePath(QStringLiteral("record-folder"));
        QVERIFY(writeFile(recorder, "#!/bin/sh\npwd >\"$1.part\" && mv \"$1.part\" \"$1.folder\"\n"));
        QVERIFY(QFile::setPermissions(recorder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QVERIFY(writeFile(
            home.filePath(QStringLiteral("data/applications/lw-recorder.desktop")),
            "[Desktop Entry]\nType=Application\nName=Recorder\nMimeType=text/plain;inode/directory;\nExec=" +
                recorder.toUtf8() + " %f\n"));
        QVERIFY(writeFile(home.filePath(QStringLiteral("config/mimeapps.list")),
                          "[Default Applications]\ntext/plain=lw-recorder.desktop\n"
                          "inode/directory=lw-recorder.desktop\n"));
        qputenv("HOME", QFile::encodeName(m_home.path()));
        qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(QStringLiteral("data"))));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
        QVERIFY(QDir::current() != QDir(m_store.path())); // else the folder proves nothing
    }

    void documentOpensInItsFolder() {
        const QString document = m_store.filePath(QStringLiteral("notes.txt"));
        QVERIFY(writeFile(document, "some notes\n"));
        DesktopLauncher launcher;
        openItem(QFileInfo(document), launcher);
        QTRY_COMPARE(readFile(document + QStringLiteral(".folder")), m_store.path().toUtf8() + '\n');
    }

    // A folder on the shelf opens in the desktop's file manager (the default for folders: here the
    // recorder), started in the store folder, with no question; also one named like a launcher.
    void folderOpensInTheFileManager_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("folder") << QStringLiteral("shelved folder");
        QTest::newRow("folder named like a launcher") << QStringLiteral("app.desktop");
    }
    void folderOpensInTheFileManager() {
        QFETCH(QString, name);
        const QString folder = m_store.filePath(name);
        QVERIFY(QDir().mkpath(folder));
        QCOMPARE(launchKindOf(QFileInfo(folder)), LaunchKind::Document);
        DesktopLauncher launcher;
        openItem(QFileInfo(folder), launcher);
        QTRY_COMPARE(readFile(folder + QStringLiteral(".folder")), m_store.path().toUtf8() + '\n');
        QVERIFY(!findQuestion());
    }

    void launcherRunsInItsFolder_data() {
        QTest::addColumn<QByteArray>("extra");
        QTest::addColumn<QString>("folder"); // empty: the store folder
        QTest::newRow("in the store folder") << QByteArray() << QString();
        QTest::newRow("a folder of its own kept") << QByteArray("Path=%1\n") << QStringLiteral("own");
    }
    void launcherRunsInItsFolder() {
        QFETCH(QByteArray, extra);
        QFETCH(QString, folder);
        const QTemporaryDir store;
        const QString where = folder.isEmpty() ? store.path() : store.filePath(folder);
        QVERIFY(QDir().mkpath(where));
        const QString entry = store.filePath(QStringLiteral("rec.desktop"));
        QVERIFY(writeFile(entry, recordingLauncher(QString::fromUtf8(extra).arg(where).toUtf8())));
        QVERIFY(QFile::setPermissions(entry, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        DesktopLauncher launcher;
        openItem(QFileInfo(entry), launcher); // trusted: runs with no question
        QTRY_COMPARE(readFile(where + QStringLiteral("/ran")), where.toUtf8() + '\n');
    }

    // The question names the file, blocks nothing, and its Run trusts the launcher for good.
    void questionRunTrustsTheLauncher() {
        const QTemporaryDir store;
        const QString entry = store.filePath(QStringLiteral("rec.desktop"));
        QVERIFY(writeFile(entry, recordingLauncher()));
        DesktopLauncher launcher;
        openItem(QFileInfo(entry), launcher);
        QMessageBox* box = nullptr;
        QTRY_VERIFY((box = findQuestion()) != nullptr);
        QCOMPARE(box->windowModality(), Qt::NonModal);
        QVERIFY(box->text().contains(QStringLiteral("rec.desktop")));
        QVERIFY(!QFileInfo::exists(store.filePath(QStringLiteral("ran")))); // nothing ran yet
        buttonOf(box, QStringLiteral("&Run"))->click();
        QTRY_COMPARE(readFile(store.filePath(QStringLiteral("ran"))), store.path().toUtf8() + '\n');
        QVERIFY(QFileInfo(entry).isExecutable());
        QTRY_VERIFY(findQuestion() == nullptr);
    }

    void questionCancelRunsNothing() {
        const QTemporaryDir store;
        const QString script = store.filePath(QStringLiteral("go.sh"));
        QVERIFY(writeFile(script, "#!/bin/sh\ntouch ran\n"));
        QVERIFY(QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        std::optional<DesktopLauncher> launcher(std::in_place);
        openItem(QFileInfo(script), *launcher);
        QMessageBox* box = nullptr;
        QTRY_VERIFY((box = findQuestion()) != nullptr);
        box->button(QMessageBox::Cancel)->click();
        QTRY_VERIFY(findQuestion() == nullptr);
        // A question still showing goes with its launcher, unanswered.
        openItem(QFileInfo(script), *launcher);
        QTRY_VERIFY(findQuestion() != nullptr);
        launcher.reset();
        QVERIFY(findQuestion() == nullptr);
        QCoreApplication::processEvents();
        QVERIFY(!QFileInfo::exists(store.filePath(QStringLiteral("ran"))));
    }

    void launcherShownByNameAndIcon_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("ownIcon");
        QTest::newRow("name and icon file")
            << QByteArray("[Desktop Entry]\nType=Application\nName=Calculator\nIcon=%1\nExec=true\n")
            << "Calculator" << true;
        QTest::newRow("no name: the file name")
            << QByteArray("[Desktop Entry]\nType=Application\nExec=true\n") << "x.desktop" << false;
        QTest::newRow("not a launcher at all") << QByteArray("just text\n") << "x.desktop" << false;
    }
    void launcherShownByNameAndIcon() {
        QFETCH(QByteArray, content);
        QFETCH(QString, shown);
        QFETCH(bool, ownIcon);
        const QTemporaryDir store;
        const QString iconFile = store.filePath(QStringLiteral("icon.png"));
        QImage square(16, 16, QImage::Format_ARGB32);
        square.fill(Qt::red);
        QVERIFY(square.save(iconFile));
        QVERIFY(writeFile(store.filePath(QStringLiteral("x.desktop")),
                          QString::fromUtf8(content).arg(iconFile).toUtf8()));
        StoreFolderModel model;
        model.setRootPath(store.path());
        model.refresh();
        const QModelIndex row = model.index(store.filePath(QStringLiteral("x.desktop")));
        QVERIFY(row.isValid());
        QCOMPARE(row.data(Qt::DisplayRole).toString(), shown);
        QCOMPARE(row.data(Qt::EditRole).toString(), QStringLiteral("x.desktop")); // renames the file
        const QImage picture = row.data(Qt::DecorationRole).value<QIcon>().pixmap(16, 16).toImage();
        QCOMPARE(!picture.isNull() && picture.pixelColor(8, 8) == QColor(Qt::red), ownIcon);
    }

    // A launcher rewritten in place shows its new Name, and the view hears of it.
    void launcherRenamedInside() {
        const QTemporaryDir store;
        const QString entry = store.filePath(QStringLiteral("x.desktop"));
        QVERIFY(writeFile(entry, "[Desktop Entry]\nType=Application\nName=Old\nExec=true\n"));
        StoreFolderModel model;
        model.setRootPath(store.path());
        model.refresh();
        QCOMPARE(model.index(entry).data().toString(), QStringLiteral("Old"));
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QVERIFY(writeFile(entry, "[Desktop Entry]\nType=Application\nName=Newer name\nExec=true\n"));
        QTRY_VERIFY(!changed.isEmpty());
        const auto first = changed.first().at(0).value<QModelIndex>();
        QCOMPARE(first.column(), int(StoreFolderModel::NameColumn));
        QCOMPARE(model.index(entry).data().toString(), QStringLiteral("Newer name"));
    }

private:
    static QMessageBox* findQuestion() {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(window); box && box->isVisible())
                return box;
        return nullptr;
    }
    static QAbstractButton* buttonOf(QMessageBox* box, const QString& text) {
        for (QAbstractButton* button : box->buttons())
            if (button->text() == text)
                return button;
        return nullptr;
    }

    QTemporaryDir m_home;
    QTemporaryDir m_store;
};

QTEST_MAIN(TestItemLauncher)
#include "test_item_launcher.moc"
