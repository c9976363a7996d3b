// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// The forms in which stored files leave the program, by drag and by the clipboard, over names that
// readers get wrong when they are not encoded: blanks, '#', '%', '?', non-ASCII, and several files.
#include "fileview/FileOffer.h"

#include <QMimeData>
#include <QTest>
#include <QUrl>

#include <memory>

class TestFileOffer final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void payloads_data() {
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<QByteArray>("uriList");
        QTest::addColumn<QByteArray>("copiedFiles");

        QTest::newRow("plain name") << QStringList{"/s/a.txt"} << QByteArray("file:///s/a.txt\r\n")
                                    << QByteArray("copy\nfile:///s/a.txt");
        QTest::newRow("blank") << QStringList{"/s/my notes.txt"} << QByteArray("file:///s/my%20notes.txt\r\n")
                               << QByteArray("copy\nfile:///s/my%20notes.txt");
        QTest::newRow("hash, percent, question mark")
            << QStringList{"/s/#5 100%?.txt"} << QByteArray("file:///s/%235%20100%25%3F.txt\r\n")
            << QByteArray("copy\nfile:///s/%235%20100%25%3F.txt");
        QTest::newRow("non-ASCII")
            << QStringList{QStringLiteral("/s/Café ünï/日本.txt")}
            << QByteArray("file:///s/Caf%C3%A9%20%C3%BCn%C3%AF/%E6%97%A5%E6%9C%AC.txt\r\n")
            << QByteArray("copy\nfile:///s/Caf%C3%A9%20%C3%BCn%C3%AF/%E6%97%A5%E6%9C%AC.txt");
        QTest::newRow("several, in the order given")
            << QStringList{"/s/b c.txt", "/s/a.txt", "/s/%41"}
            << QByteArray("file:///s/b%20c.txt\r\nfile:///s/a.txt\r\nfile:///s/%2541\r\n")
            << QByteArray("copy\nfile:///s/b%20c.txt\nfile:///s/a.txt\nfile:///s/%2541");
    }

    void payloads() {
        QFETCH(QStringList, paths);
        QFETCH(QByteArray, uriList);
        QFETCH(QByteArray, copiedFiles);
        const QByteArray text = paths.join(QLatin1Char('\n')).toUtf8();

        QCOMPARE(fileOfferPayloads(paths, FileOfferUse::Clipboard),
                 (QList<MimePayload>{{"text/uri-list", uriList},
                                     {"x-special/gnome-copied-files", copiedFiles},
                                     {"x-special/mate-copied-files", copiedFiles},
                                     {"text/plain", text}}));
        // The copied-files list marks a copy for Paste; a drag's effect is negotiated with the target.
        QCOMPARE(fileOfferPayloads(paths, FileOfferUse::Drag),
                 (QList<MimePayload>{{"text/uri-list", uriList}, {"text/plain", text}}));

        // A reader of URI lists gets the very paths back.
        const std::unique_ptr<QMimeData> mime(createFileOffer(paths, FileOfferUse::Clipboard));
        QStringList readBack;
        for (const QUrl& url : mime->urls())
            readBack << url.toLocalFile();
        QCOMPARE(readBack, paths);
        QCOMPARE(mime->data(QStringLiteral("x-special/gnome-copied-files")), copiedFiles);
        QCOMPARE(mime->data(QStringLiteral("x-special/mate-copied-files")), copiedFiles);
        QCOMPARE(mime->text(), QString::fromUtf8(text));
    }

    void nothingSelectedOffersNothing() {
        QVERIFY(fileOfferPayloads({}, FileOfferUse::Clipboard).isEmpty());
        const std::unique_ptr<QMimeData> mime(createFileOffer({}, FileOfferUse::Drag));
        QVERIFY(mime->formats().isEmpty());
    }
};

QTEST_APPLESS_MAIN(TestFileOffer)
#include "test_file_offer.moc"
