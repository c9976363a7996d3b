// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// File icons from the icon theme: a small theme made by the test has a type's own icon for PNG images
// and the generic image icon; the session's theme is kept, and a session without one gets the
// first installed complete theme.

#include "look/FileIcon.h"
#include "look/IconTheme.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileIconProvider>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

// Makes a one-size icon theme in a temporary folder, points QIcon at it, and checks which icon
// name fileIcon gives for files written beside it. The setup changes QIcon's process-wide search
// paths and theme name, so the old values are saved first and put back at the end. The icon test
// and the installed-theme test depend on that setup. The theme choice test does not: it passes its
// own session name, candidates and installed list.
class TestFileIcon final : public QObject {
    Q_OBJECT
private:
    // Holds both the theme and the sample files, and deletes them when the test object goes.
    QTemporaryDir m_dir;
    QStringList m_searchPaths;
    QString m_theme;

private Q_SLOTS:
    void initTestCase() {
        // Has to come before the setters below, or cleanup would restore the test's own values.
        m_searchPaths = QIcon::themeSearchPaths();
        m_theme = QIcon::themeName();
        const QString theme = m_dir.filePath(QStringLiteral("icons/Small"));
        QVERIFY(makeFolders(m_dir.path(),
                            {QStringLiteral("icons/Small/16x16/mimetypes"), QStringLiteral("files")}));
        // An icon folder is searched only if Directories lists it and a section of the same name
        // describes it, so both must match the path made above.
        QVERIFY(writeFile(theme + QStringLiteral("/index.theme"),
                          "[Icon Theme]\nName=Small\nDirectories=16x16/mimetypes\n\n"
                          "[16x16/mimetypes]\nSize=16\nContext=MimeTypes\nType=Fixed\n"));
        // One picture serves for both icons, since the test tells them apart by name and not by
        // pixels.
        QImage image(16, 16, QImage::Format_ARGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(theme + QStringLiteral("/16x16/mimetypes/image-png.png")));
        QVERIFY(image.save(theme + QStringLiteral("/16x16/mimetypes/image-x-generic.png")));
        // Replaces the search list instead of adding to it, so that themes installed on the
        // machine do not answer for this one.
        QIcon::setThemeSearchPaths({m_dir.filePath(QStringLiteral("icons"))});
        QIcon::setThemeName(QStringLiteral("Small"));
        QVERIFY(writeFile(m_dir.filePath(QStringLiteral("files/picture.png")),
                          QByteArray("\x89PNG\r\n\x1a\n", 8)));
        QVERIFY(
            writeFile(m_dir.filePath(QStringLiteral("files/photo.jpg")), QByteArray("\xff\xd8\xff\xe0", 4)));
        // The length is given because the data starts with a zero byte: read as a plain C string
        // it would end there and leave the file empty.
        QVERIFY(
            writeFile(m_dir.filePath(QStringLiteral("files/blob.qqq")), QByteArray("\x00\x01\x02\x03", 4)));
    }
    void cleanupTestCase() {
        QIcon::setThemeSearchPaths(m_searchPaths);
        QIcon::setThemeName(m_theme);
    }

    void iconByType_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("iconName"); // empty: the provider's
        QTest::newRow("the type's own icon") << "picture.png"
                                             << "image-png";
        // The theme has no image-jpeg icon, so a JPEG has to fall back to its group's icon.
        QTest::newRow("the generic group's icon") << "photo.jpg"
                                                  << "image-x-generic";
        QTest::newRow("nothing in the theme: the provider's") << "blob.qqq" << QString();
    }
    void iconByType() {
        QFETCH(QString, file);
        QFETCH(QString, iconName);
        QFileIconProvider provider;
        const QFileInfo info(m_dir.filePath(QStringLiteral("files/") + file));
        const QIcon icon = fileIcon(info, provider);
        // Checked apart from the name: a null icon has an empty name, which could equal an empty
        // name from the provider.
        QVERIFY(!icon.isNull());
        QCOMPARE(icon.name(), iconName.isEmpty() ? provider.icon(info).name() : iconName);
    }

    void themeChoice_data() {
        QTest::addColumn<QString>("session");
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<QString>("chosen");
        const QStringList candidates{QStringLiteral("Adwaita"), QStringLiteral("breeze")};
        // Papirus is not in the installed list, yet it is kept: a session's own theme is not
        // tested for being installed.
        QTest::newRow("session theme kept") << "Papirus" << candidates << "Papirus";
        QTest::newRow("none named: first installed") << "" << candidates << "Adwaita";
        // hicolor counts as no choice. Adwaita is the first candidate but not installed, so the
        // second one is taken.
        QTest::newRow("only the base named") << "hicolor" << QStringList{"breeze"} << "breeze";
        QTest::newRow("nothing installed: left as it is") << "hicolor" << QStringList{} << "hicolor";
    }
    void themeChoice() {
        QFETCH(QString, session);
        QFETCH(QStringList, installed);
        QFETCH(QString, chosen);
        const QStringList candidates{QStringLiteral("Adwaita"), QStringLiteral("breeze")};
        // The lambda answers from the row's list, so the result does not depend on the themes of
        // the machine.
        QCOMPARE(
            chooseIconTheme(session, candidates, [&](const QString& t) { return installed.contains(t); }),
            chosen);
    }

    void installedMeansInASearchFolder() {
        QVERIFY(iconThemeInstalled(QStringLiteral("Small")));
        QVERIFY(!iconThemeInstalled(QStringLiteral("NoSuchTheme")));
    }
};

QTEST_MAIN(TestFileIcon)
#include "test_file_icon.moc"
