// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// On Windows a program shows its own icon: two programs in the store, one with an icon of its own and
// one without, show two different icons, though both are ".exe". Needs the shell's icons (Qt's windows
// platform; under Wine an X display).
#include "listing/StoreFolderModel.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QImage imageOf(const QVariant& decoration) {
    return decoration.value<QIcon>().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class TestOwnIconsWin32 final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void programsShowTheirOwn() {
        if (QGuiApplication::platformName() != QLatin1String("windows"))
            QSKIP("needs the shell's icons (Qt's windows platform)");
        const QTemporaryDir store;
        // Built beside this test.
        const QString built = QCoreApplication::applicationDirPath();
        for (const char* name : {"with_icon.exe", "without_icon.exe"})
            QVERIFY(QFile::copy(built + QLatin1Char('/') + QLatin1String(name),
                                store.filePath(QLatin1String(name))));
        StoreFolderModel model;
        model.setRootPath(store.path());
        QTRY_COMPARE(model.rowCount(), 2);
        const QImage own =
            imageOf(model.index(store.filePath(QStringLiteral("with_icon.exe"))).data(Qt::DecorationRole));
        const QImage plain =
            imageOf(model.index(store.filePath(QStringLiteral("without_icon.exe"))).data(Qt::DecorationRole));
        QVERIFY(!own.isNull() && !plain.isNull());
        QVERIFY(own != plain);
    }
};

QTEST_MAIN(TestOwnIconsWin32)
#include "test_own_icons_win32.moc"
