// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// File names as bytes: the string form of a name gives back its bytes exactly, whatever they are, shows
// stray bytes as U+FFFD, and never mistakes a stray byte for a character a name really holds. The same
// for file URIs.

#include "platform/NativeName.h"

#include <QUrl>
#include <QtTest>

namespace {

const QString kReplacement(QChar::ReplacementCharacter);

} // namespace

class TestNativeName final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void roundTrip_data() {
        QTest::addColumn<QByteArray>("native");
        QTest::addColumn<QString>("shown");
        QTest::newRow("ASCII") << QByteArray("notes.txt") << QStringLiteral("notes.txt");
        QTest::newRow("UTF-8, two to four bytes") << QByteArray("Gr\xc3\xb6\xc3\x9f"
                                                                "e \xe6\x97\xa5 \xf0\x9f\x98\x80")
                                                  << QStringLiteral("Größe 日 😀");
        QTest::newRow("Latin-1 byte") << QByteArray("caf\xe9.txt") << QStringLiteral("caf\uFFFD.txt");
        QTest::newRow("Latin-1 bytes in a row") << QByteArray("\xe9\xe8\xff") << kReplacement.repeated(3);
        QTest::newRow("mixed: stray byte beside UTF-8")
            << QByteArray("\xc3\xa9\xe9\xc3\xa9") << QStringLiteral("é\uFFFDé");
        QTest::newRow("sequence cut off at the end")
            << QByteArray("a\xe6\x97") << QStringLiteral("a\uFFFD\uFFFD");
        QTest::newRow("overlong slash") << QByteArray("a\xc0\xaf") << QStringLiteral("a\uFFFD\uFFFD");
        QTest::newRow("above U+10FFFF") << QByteArray("\xf4\x90\x80\x80") << kReplacement.repeated(4);
        QTest::newRow("continuation byte alone") << QByteArray("\x80x") << QStringLiteral("\uFFFDx");
        // The bytes that would stand for the stray-byte range itself (U+DCE9 in UTF-8's pattern) are no
        // character: three stray bytes, not one.
        QTest::newRow("encoded surrogate") << QByteArray("\xed\xb3\xa9") << kReplacement.repeated(3);
        // Characters a valid name may hold and that lookalike schemes reserve: each stays itself.
        QTest::newRow("real U+FFFD") << QByteArray("\xef\xbf\xbd") << kReplacement;
        QTest::newRow("private-use U+F7E9") << QByteArray("\xef\x9f\xa9") << QStringLiteral("\uF7E9");
        QTest::newRow("byte-order mark first") << QByteArray("\xef\xbb\xbfx") << QStringLiteral("\uFEFFx");
        QTest::newRow("U+10080, whose second unit lies in the stray range")
            << QByteArray("\xf0\x90\x82\x80") << QString::fromUcs4(U"\U00010080");
    }
    void roundTrip() {
        QFETCH(QByteArray, native);
        QFETCH(QString, shown);
        const QString name = platform::nameFromNative(native);
        QCOMPARE(platform::nativeName(name), native);
        QCOMPARE(platform::shownName(name), shown);
        QCOMPARE(name.size(), shown.size());
    }

    // A stray byte and the character U+FFFD, or a stray byte and the three bytes of U+DCE9's pattern,
    // show alike but are different files: their names must differ.
    void lookalikesStayApart_data() {
        QTest::addColumn<QByteArray>("one");
        QTest::addColumn<QByteArray>("other");
        QTest::newRow("stray byte, real U+FFFD") << QByteArray("caf\xe9") << QByteArray("caf\xef\xbf\xbd");
        QTest::newRow("stray byte, encoded surrogate") << QByteArray("\xe9") << QByteArray("\xed\xb3\xa9");
        QTest::newRow("two stray bytes") << QByteArray("\xe9") << QByteArray("\xe8");
    }
    void lookalikesStayApart() {
        QFETCH(QByteArray, one);
        QFETCH(QByteArray, other);
        QVERIFY(platform::nameFromNative(one) != platform::nameFromNative(other));
    }

    // A string that nameFromNative never makes (typed by the user) still encodes as UTF-8.
    void typedStringsEncodeAsUtf8() {
        QCOMPARE(platform::nativeName(QStringLiteral("Größe.txt")), QByteArray("Gr\xc3\xb6\xc3\x9f"
                                                                               "e.txt"));
        const QString loneHigh(QChar(char16_t(0xD800)));
        QCOMPARE(platform::nativeName(loneHigh + QLatin1Char('x')), QByteArray("\xef\xbf\xbdx"));
    }

    void fileUris_data() {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArray>("uri");
        QTest::newRow("plain") << QByteArray("/s/a.txt") << QByteArray("file:///s/a.txt");
        QTest::newRow("blank, hash, percent, question mark")
            << QByteArray("/s/#5 100%?.txt") << QByteArray("file:///s/%235%20100%25%3F.txt");
        QTest::newRow("UTF-8") << QByteArray("/s/caf\xc3\xa9") << QByteArray("file:///s/caf%C3%A9");
        QTest::newRow("stray byte") << QByteArray("/s/caf\xe9.txt") << QByteArray("file:///s/caf%E9.txt");
        QTest::newRow("line break") << QByteArray("/s/a\nb") << QByteArray("file:///s/a%0Ab");
    }
    // Out as URIs and back in from them (as a drop's text/uri-list gives them), byte for byte.
    void fileUris() {
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, uri);
        const QString name = platform::nameFromNative(path);
        QCOMPARE(platform::fileUri(name), uri);
        QCOMPARE(platform::nativeName(platform::pathOfFileUri(QUrl::fromEncoded(uri))), path);
    }

    void urisFromOtherSources_data() {
        QTest::addColumn<QUrl>("url");
        QTest::addColumn<QByteArray>("path"); // empty: no local file
        QTest::newRow("lower-case escapes")
            << QUrl::fromEncoded("file:///s/caf%e9") << QByteArray("/s/caf\xe9");
        QTest::newRow("localhost") << QUrl::fromEncoded("file://localhost/s/x%E9") << QByteArray("/s/x\xe9");
        QTest::newRow("made from a string")
            << QUrl::fromLocalFile(QStringLiteral("/s/é d")) << QByteArray("/s/\xc3\xa9 d");
        QTest::newRow("web address") << QUrl::fromEncoded("https://example.org/caf%E9") << QByteArray();
    }
    void urisFromOtherSources() {
        QFETCH(QUrl, url);
        QFETCH(QByteArray, path);
        QCOMPARE(platform::nativeName(platform::pathOfFileUri(url)), path);
    }
};

QTEST_APPLESS_MAIN(TestNativeName)
#include "test_native_name.moc"
