// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// Decoding dragged data into the drop's text, file list and URL, over payloads as real drag sources
// offer them (Qt's own QDrag, file managers, browsers).
#include "drops/DirectSave.h"
#include "drops/DropDecoder.h"
#include "drops/DropPayload.h"

#include <QMimeData>
#include <QTest>

using Payload = QList<QPair<QString, QByteArray>>;

namespace {

// The bytes are in the machine's own byte order, with no byte order mark and no closing zero.
// size() counts 16-bit units, hence the factor of two. QByteArray copies the bytes, so the result
// does not depend on s afterwards.
QByteArray utf16(const QString& s) {
    return QByteArray(reinterpret_cast<const char*>(s.utf16()), s.size() * 2);
}

// Dragged data that lists what is read of it: each read of a dragged form is a transfer from the
// source while the drop waits. (QMimeData::text() asks for the UTF-8 form first.)
class CountedReads final : public QMimeData {
public:
    // Mutable because Qt calls retrieveData as a const function.
    mutable QStringList reads;

protected:
    // QMimeData's own readers, such as data(), text() and urls(), fetch through this virtual
    // function, so one override sees them all, in the order they happen.
    QVariant retrieveData(const QString& format, QMetaType type) const override {
        if (hasFormat(format)) // asking for a form that is not offered transfers nothing
            reads.append(format);
        return QMimeData::retrieveData(format, type);
    }
};

} // namespace

// Most tests here fill a QMimeData from a row's payload and compare what comes out. The decoding
// tests do so twice, once from the live data and once from the copy made by readDropPayload,
// because the two ways must give equal results.
class TestDropDecode final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void decode_data();
    void decode();
    void webPicture_data();
    void webPicture();
    void eachTextReadOnce_data();
    void eachTextReadOnce();
    void linkFileAddress_data();
    void linkFileAddress();
    void sourceWritesOnlyWhenNothingElse_data();
    void sourceWritesOnlyWhenNothingElse();
    void directSaveAnswers_data();
    void directSaveAnswers();
};

// A row gives the offered formats, the content of a link file if one is dropped, and the expected
// result. An empty text beside a list of files means that the offered text only repeated the list
// and was discarded.
void TestDropDecode::decode_data() {
    QTest::addColumn<Payload>("payload");
    QTest::addColumn<QByteArray>("linkFile"); // what the dropped link file holds
    QTest::addColumn<bool>("readable");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("url");

    QTest::newRow("one file from a Qt source (URL repeated as text)")
        << Payload{{"text/uri-list", "file:///home/u/a.txt\r\n"}, {"text/plain", "file:///home/u/a.txt"}}
        << QByteArray() << true << "" << QStringList{"/home/u/a.txt"} << "";
    // The list is percent-encoded while the text has plain paths, so they match only once %20 and
    // %C3%A9 have been decoded.
    QTest::newRow("several files from a file manager (paths repeated as text)")
        << Payload{{"text/uri-list", "file:///home/u/a%20b.txt\r\nfile:///home/u/caf%C3%A9\r\n"},
                   {"text/plain", "/home/u/a b.txt\n/home/u/café\n"}}
        << QByteArray() << true << "" << QStringList{"/home/u/a b.txt", "/home/u/café"} << "";
    // Nautilus labels a drag of several files with their paths joined by blanks.
    QTest::newRow("several files, paths joined by spaces")
        << Payload{{"text/uri-list", "file:///home/u/a%20b.txt\r\nfile:///home/u/c.txt\r\n"},
                   {"text/plain", "/home/u/a b.txt /home/u/c.txt"}}
        << QByteArray() << true << "" << QStringList{"/home/u/a b.txt", "/home/u/c.txt"} << "";
    // Tabs also count as separators, and a line break at the end does not make the text different.
    QTest::newRow("several files, URLs joined by tabs")
        << Payload{{"text/uri-list", "file:///home/u/a.txt\r\nfile:///home/u/c.txt\r\n"},
                   {"text/plain", "file:///home/u/a.txt\tfile:///home/u/c.txt\n"}}
        << QByteArray() << true << "" << QStringList{"/home/u/a.txt", "/home/u/c.txt"} << "";
    // Here a blank inside a name is written as %20, so blanks only separate. In the row before, "a
    // b.txt" has a real blank, and splitting that text at blanks would give three pieces for two
    // files.
    QTest::newRow("several files, URLs joined by spaces")
        << Payload{{"text/uri-list", "file:///home/u/a%20b.txt\r\nfile:///home/u/c.txt\r\n"},
                   {"text/plain", "file:///home/u/a%20b.txt file:///home/u/c.txt"}}
        << QByteArray() << true << "" << QStringList{"/home/u/a b.txt", "/home/u/c.txt"} << "";
    // Only the line break may be dropped from the end of the text. Trimming the blank too would
    // make it differ from the file's name, and the path would then be taken for the user's own
    // text.
    QTest::newRow("a name that ends in a blank, as text")
        << Payload{{"text/uri-list", "file:///home/u/a%20\r\n"}, {"text/plain", "/home/u/a \n"}}
        << QByteArray() << true << "" << QStringList{"/home/u/a "} << "";
    QTest::newRow("paths joined by spaces with a word of the user's")
        << Payload{{"text/uri-list", "file:///home/u/a.txt\r\nfile:///home/u/c.txt\r\n"},
                   {"text/plain", "/home/u/a.txt /home/u/c.txt todo"}}
        << QByteArray() << true << "/home/u/a.txt /home/u/c.txt todo"
        << QStringList{"/home/u/a.txt", "/home/u/c.txt"} << "";
    QTest::newRow("file without any text, comment line skipped")
        << Payload{{"text/uri-list", "# from somewhere\r\nfile:///tmp/x\r\n"}} << QByteArray() << true << ""
        << QStringList{"/tmp/x"} << "";
    // Folders arrive in the same list as files; decoding does not tell them apart.
    QTest::newRow("a folder") << Payload{{"text/uri-list", "file:///home/u/Music\r\n"}} << QByteArray()
                              << true << "" << QStringList{"/home/u/Music"} << "";
    // %0A becomes a line break inside the name. The list therefore has to be split into lines
    // before its entries are decoded, or this one file would turn into two broken entries.
    QTest::newRow("a name with a line break")
        << Payload{{"text/uri-list", "file:///tmp/a%0Ab.txt\r\n"}} << QByteArray() << true << ""
        << QStringList{"/tmp/a\nb.txt"} << "";
    QTest::newRow("file with text of its own")
        << Payload{{"text/uri-list", "file:///tmp/x\r\n"}, {"text/plain", "my notes"}} << QByteArray() << true
        << "my notes" << QStringList{"/tmp/x"} << "";
    QTest::newRow("text from an editor") << Payload{{"text/plain", "hello world"}} << QByteArray() << true
                                         << "hello world" << QStringList{} << "";
    // Text is passed on as it came: \r\n and \n stay as they are, even mixed.
    QTest::newRow("text with line breaks") << Payload{{"text/plain", "one\r\ntwo\nthree"}} << QByteArray()
                                           << true << "one\r\ntwo\nthree" << QStringList{} << "";
    // Unlike with files, text that repeats a web address is kept, and the address is given as the
    // URL as well. The title and the HTML form do not show up in the result.
    QTest::newRow("browser link")
        << Payload{{"text/uri-list", "https://example.org/page?q=1\r\n"},
                   {"text/plain", "https://example.org/page?q=1"},
                   {"text/x-moz-url", utf16("https://example.org/page?q=1\nExample page")},
                   {"text/html", "<a href=\"https://example.org/page?q=1\">Example page</a>"}}
        << QByteArray() << true << "https://example.org/page?q=1" << QStringList{}
        << "https://example.org/page?q=1";
    // This format holds the address on its first line and the page title on the second, in UTF-16.
    // Only the address is used, and the title does not become the drop's text.
    QTest::newRow("browser link as x-moz-url only")
        << Payload{{"text/x-moz-url", utf16("https://example.org/\nExample")}} << QByteArray() << true << ""
        << QStringList{} << "https://example.org/";
    // The same two lines, but in single bytes, so it must not be read as UTF-16.
    QTest::newRow("browser link as _NETSCAPE_URL only")
        << Payload{{"_NETSCAPE_URL", "https://example.org/n\nTitle"}} << QByteArray() << true << ""
        << QStringList{} << "https://example.org/n";
    // The key has to be exactly URL and in the right section: BASEURL, which merely ends in URL,
    // comes first and must not win. The shortcut stays in the file list beside its address.
    QTest::newRow("internet shortcut file")
        << Payload{{"text/uri-list", "file:///home/u/Example.url\r\n"}}
        << QByteArray("[DEFAULT]\r\nBASEURL=https://wrong.example/\r\n"
                      "[InternetShortcut]\r\nIconIndex=0\r\nURL=https://example.org/start\r\n")
        << true << "" << QStringList{"/home/u/Example.url"} << "https://example.org/start";
    // A .desktop file counts as a link when its type is Link; the address then comes from its URL
    // key.
    QTest::newRow("desktop link") << Payload{{"text/uri-list", "file:///home/u/Desktop/site.desktop\r\n"}}
                                  << QByteArray(
                                         "[Desktop Entry]\nName=Site\nType=Link\nURL=https://example.org/d\n")
                                  << true << "" << QStringList{"/home/u/Desktop/site.desktop"}
                                  << "https://example.org/d";
    // The URL key is present, but Type is Application, so it is ignored and only the file remains.
    QTest::newRow("desktop launcher is no link")
        << Payload{{"text/uri-list", "file:///home/u/Desktop/app.desktop\r\n"}}
        << QByteArray("[Desktop Entry]\nType=Application\nExec=app\nURL=https://x.org/\n") << true << ""
        << QStringList{"/home/u/Desktop/app.desktop"} << "";
    // Plain text with :// anywhere after its first character is taken as a URL, and the whole text
    // is used, words before the address included.
    QTest::newRow("text with :// after its first character")
        << Payload{{"text/plain", "see ftp://files.example.org"}} << QByteArray() << true
        << "see ftp://files.example.org" << QStringList{} << "see ftp://files.example.org";
    // Here :// is at position 0 and nowhere else, so nothing stands before it and the text is no
    // URL.
    QTest::newRow("text with :// at its start only")
        << Payload{{"text/plain", "://not a link"}} << QByteArray() << true << "://not a link"
        << QStringList{} << "";
    // The match at position 0 must not end the search: the second one, at position 6, makes this a
    // URL.
    QTest::newRow("text with :// at its start and later")
        << Payload{{"text/plain", "://a b://c"}} << QByteArray() << true << "://a b://c" << QStringList{}
        << "://a b://c";
    // The colons at positions 1 and 5 are near misses that the search has to pass. The match at
    // position 10 takes up the last three characters, so the search must reach right to the end.
    QTest::newRow("text with colons, and :// only at its end")
        << Payload{{"text/plain", "a:b c:/d e://"}} << QByteArray() << true << "a:b c:/d e://"
        << QStringList{} << "a:b c:/d e://";
    // The text stops where the second slash would be, so the end of the text has to count as no
    // match.
    QTest::newRow("text ending in a colon and one slash")
        << Payload{{"text/plain", "a: b:/"}} << QByteArray() << true << "a: b:/" << QStringList{} << "";
    // A format that is not known makes the drag unreadable, and decoding it anyway gives empty
    // results instead of failing.
    QTest::newRow("nothing readable") << Payload{{"application/x-qabstractitemmodeldatalist", "\x01\x02"}}
                                      << QByteArray() << false << "" << QStringList{} << "";
}

void TestDropDecode::decode() {
    QFETCH(Payload, payload);
    QFETCH(QByteArray, linkFile);
    QFETCH(bool, readable);
    QFETCH(QString, text);
    QFETCH(QStringList, files);
    QFETCH(QString, url);

    QMimeData mime;
    // setData keeps the formats in the order of the row, as a drag source would list them.
    for (const auto& [format, data] : payload)
        mime.setData(format, data);
    QCOMPARE(canDecodeDrop(mime), readable);
    // Stands in for reading from disk and returns the row's content whatever the path, so the
    // dropped files need not exist.
    const auto readLinkFile = [&linkFile](const QString&) { return linkFile; };
    const DropData drop = decodeDrop(mime, readLinkFile);
    QCOMPARE(drop.text, text);
    QCOMPARE(drop.files, files);
    QCOMPARE(drop.url, url);
    // The copy read while the drop lasts, to be decoded later, holds all that decoding reads.
    QCOMPARE(decodeDrop(*readDropPayload(mime), readLinkFile), drop);
}

// A picture dragged from a web page has no local file; its content is stored under a name made from
// its address. A link, or a picture that is a local file, carries no data to store.
void TestDropDecode::webPicture_data() {
    QTest::addColumn<Payload>("payload");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");

    // The start of a PNG and some filler. It need not be a valid picture, since the rows expect
    // the same bytes back, unchanged.
    const QByteArray png("\x89PNG\r\n\x1a\n-picture-");
    QTest::newRow("Chromium: the file's bytes as octet-stream, name from the address")
        << Payload{{"text/uri-list", "http://example.org/pics/photo.png\r\n"},
                   {"text/plain", "http://example.org/pics/photo.png"},
                   {"XdndDirectSave0", ""},
                   {"application/octet-stream", png}}
        << QStringList{} << "http://example.org/pics/photo.png"
        << "photo.png" << png;
    // The address says JPEG but the data is PNG, so .png is added to the name to fit the content.
    // The query is left out of the name and %20 becomes a blank, while the URL itself stays as it
    // was sent.
    QTest::newRow("Firefox: the picture as PNG, address of a JPEG")
        << Payload{{"text/x-moz-url", utf16("https://example.org/a/my%20cat.jpg?s=2\nCat")},
                   {"application/x-moz-file-promise", ""},
                   {"image/png", png}}
        << QStringList{} << "https://example.org/a/my%20cat.jpg?s=2"
        << "my cat.jpg.png" << png;
    // The path has no last part to use as a name, so "image" stands in, with the ending that fits
    // the data's type.
    QTest::newRow("PNG from an address without a file name")
        << Payload{{"text/uri-list", "https://example.org/\r\n"}, {"image/png", png}} << QStringList{}
        << "https://example.org/"
        << "image.png" << png;
    QTest::newRow("octet-stream from an address without a file name")
        << Payload{{"text/uri-list", "https://example.org/get/\r\n"}, {"application/octet-stream", png}}
        << QStringList{} << "https://example.org/get/"
        << "download" << png;
    QTest::newRow("a link: address only") << Payload{{"text/uri-list", "https://example.org/p.html\r\n"},
                                                     {"text/plain", "https://example.org/p.html"}}
                                          << QStringList{} << "https://example.org/p.html"
                                          << "" << QByteArray();
    // The local file wins: it can be copied as it is, so the offered bytes are left out.
    QTest::newRow("a picture of a local page is its file")
        << Payload{{"text/uri-list", "file:///srv/page/picture.png\r\n"}, {"application/octet-stream", png}}
        << QStringList{"/srv/page/picture.png"} << ""
        << "" << QByteArray();
    // Without an address the picture's bytes are not taken. The drop still counts as not empty
    // because of its text.
    QTest::newRow("data without an address")
        << Payload{{"text/plain", "hello"}, {"image/png", png}} << QStringList{} << ""
        << "" << QByteArray();
    // A format that is offered but has no bytes counts as no data, so no empty x.png would be
    // stored and only the address remains.
    QTest::newRow("empty data") << Payload{{"text/uri-list", "https://example.org/x.png\r\n"},
                                           {"application/octet-stream", ""}}
                                << QStringList{} << "https://example.org/x.png"
                                << "" << QByteArray();
}

void TestDropDecode::webPicture() {
    QFETCH(Payload, payload);
    QFETCH(QStringList, files);
    QFETCH(QString, url);
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);

    QMimeData mime;
    for (const auto& [format, data] : payload)
        mime.setData(format, data);
    const auto noLinkFile = [](const QString&) { return QByteArray(); };
    const DropData drop = decodeDrop(mime, noLinkFile);
    QCOMPARE(drop.files, files);
    QCOMPARE(drop.url, url);
    // Name and bytes go together: where there is nothing to store, no name is given either.
    QCOMPARE(drop.data.name, bytes.isEmpty() ? QString() : name);
    QCOMPARE(drop.data.bytes, bytes);
    // Every row leaves at least a file, an address or a text.
    QCOMPARE(drop.isEmpty(), false);
    // The copy has to carry the picture's bytes too, not just the texts and addresses.
    QCOMPARE(decodeDrop(*readDropPayload(mime), noLinkFile), drop);
}

// The expected reads are listed in order, so a needless extra read fails a row just as a missing
// one does.
void TestDropDecode::eachTextReadOnce_data() {
    QTest::addColumn<Payload>("payload");
    QTest::addColumn<QStringList>("reads");
    QTest::addColumn<QString>("text");
    // The two bytes \xc3\xa9 are é in UTF-8, and the \r\n must come through unchanged.
    const QByteArray text = "caf\xc3\xa9 line\r\nnext";
    // Both forms hold the same text, so reading the second would cost a transfer and bring nothing
    // new. The form that names its encoding is the one read.
    QTest::newRow("text and its UTF-8 form (GTK)")
        << Payload{{"text/plain", text}, {"text/plain;charset=utf-8", text}}
        << QStringList{"text/plain;charset=utf-8"} << QString::fromUtf8(text);
    QTest::newRow("the UTF-8 form only")
        << Payload{{"text/plain;charset=utf-8", text}} << QStringList{"text/plain;charset=utf-8"}
        << QString::fromUtf8(text);
    // The list of files is read first, then one of the two text forms.
    QTest::newRow("files with both text forms")
        << Payload{{"text/uri-list", "file:///tmp/x\r\n"},
                   {"text/plain", "my notes"},
                   {"text/plain;charset=utf-8", "my notes"}}
        << QStringList{"text/uri-list", "text/plain;charset=utf-8"} << "my notes";
    // With no UTF-8 form on offer the plain one is read, still only once.
    QTest::newRow("plain text only") << Payload{{"text/plain", "just this"}} << QStringList{"text/plain"}
                                     << "just this";
}

void TestDropDecode::eachTextReadOnce() {
    QFETCH(Payload, payload);
    QFETCH(QStringList, reads);
    QFETCH(QString, text);
    CountedReads mime;
    for (const auto& [format, data] : payload)
        mime.setData(format, data);
    // Everything is fetched from the source in this one call; the reads are compared right after
    // it, before any decoding.
    const std::shared_ptr<DropPayload> read = readDropPayload(mime);
    QCOMPARE(mime.reads, reads);
    // Decoding works on the copy, so it causes no further transfers and would still work after the
    // drag is over.
    QCOMPARE(decodeDrop(*read).text, text);
}

void TestDropDecode::linkFileAddress_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("address");
    // Case is ignored in three places here: the file's ending, the section name and the key.
    QTest::newRow("url, key case ignored")
        << "/a/B.URL" << QByteArray("[internetshortcut]\nurl=http://b/\n") << "http://b/";
    // A URL key before any section header belongs to no section and is not used.
    QTest::newRow("url without its section") << "/a/b.url" << QByteArray("URL=http://b/\n") << "";
    // A key may carry a suffix in square brackets, such as [$e]; the part before it is what has to
    // match.
    QTest::newRow("desktop link written by KDE")
        << "/a/b.desktop" << QByteArray("[Desktop Entry]\nType=Link\nURL[$e]=https://k/\n") << "https://k/";
    // Both keys are right, but only those under [Desktop Entry] count.
    QTest::newRow("desktop link in another group")
        << "/a/b.desktop" << QByteArray("[Other]\nType=Link\nURL=https://k/\n") << "";
    // The content would be a good shortcut, but the ending decides first whether the file is
    // looked at as a link.
    QTest::newRow("other extension") << "/a/b.txt" << QByteArray("[InternetShortcut]\nURL=http://b/\n") << "";
}

void TestDropDecode::linkFileAddress() {
    QFETCH(QString, path);
    QFETCH(QByteArray, content);
    QFETCH(QString, address);
    // The leading :: is needed because this test function has the same name as the function it
    // tests and would hide it.
    QCOMPARE(::linkFileAddress(path, content), address);
}

// Which drags the source is asked to write itself: those that offer direct save and nothing the store
// can take otherwise. A web picture's data is read instead (it is the file the server sent).
void TestDropDecode::sourceWritesOnlyWhenNothingElse_data() {
    QTest::addColumn<Payload>("payload");
    QTest::addColumn<bool>("asked");
    const QByteArray png("\x89PNG\r\n\x1a\n");
    // The direct save format is offered with empty content; that it is offered at all is what
    // counts.
    QTest::newRow("an archive program's entry: direct save only") << Payload{{"XdndDirectSave0", ""}} << true;
    // An address alone gives the store no bytes to keep, so here the source is still asked to
    // write the file.
    QTest::newRow("direct save beside a web link without data")
        << Payload{{"XdndDirectSave0", ""}, {"text/uri-list", "https://example.org/f.zip\r\n"}} << true;
    QTest::newRow("Chromium's web picture: its data is read")
        << Payload{{"XdndDirectSave0", ""},
                   {"text/uri-list", "http://example.org/photo.png\r\n"},
                   {"application/octet-stream", png}}
        << false;
    // A local file can be copied directly, so the source has nothing to write.
    QTest::newRow("direct save beside a local file: the file is copied")
        << Payload{{"XdndDirectSave0", ""}, {"text/uri-list", "file:///tmp/a.txt\r\n"}} << false;
    // Without the direct save format the source is not asked, whatever else it offers.
    QTest::newRow("no direct save") << Payload{{"text/plain", "hello"}} << false;
}

void TestDropDecode::sourceWritesOnlyWhenNothingElse() {
    QFETCH(Payload, payload);
    QFETCH(bool, asked);
    QMimeData mime;
    for (const auto& [format, data] : payload)
        mime.setData(format, data);
    // The decision is made on the live data, with nothing decoded beforehand.
    QCOMPARE(asksForDirectSave(mime), asked);
    QVERIFY(canDecodeDrop(mime)); // every one of them is a drag the bar takes
}

// The source's one-letter answer.
void TestDropDecode::directSaveAnswers_data() {
    QTest::addColumn<QByteArray>("reply");
    // The answer travels through the table as an int, so the enum needs no registration with Qt;
    // both sides are cast before they are compared.
    QTest::addColumn<int>("answer");
    QTest::newRow("S") << QByteArray("S") << int(DirectSaveAnswer::Saved);
    // F does not end the drop as a failure: the source did not save the file, and its data is to
    // be used instead. Only E means failed.
    QTest::newRow("F") << QByteArray("F") << int(DirectSaveAnswer::UseData);
    QTest::newRow("E") << QByteArray("E") << int(DirectSaveAnswer::Failed);
    QTest::newRow("empty: no answer in time") << QByteArray() << int(DirectSaveAnswer::NoAnswer);
    // The reply has to be exactly one letter. "SE" begins with a valid one but must not pass as
    // Saved.
    QTest::newRow("a letter and more") << QByteArray("SE") << int(DirectSaveAnswer::NoAnswer);
    // Unlike the keys in link files, the letters are case-sensitive.
    QTest::newRow("lower case") << QByteArray("s") << int(DirectSaveAnswer::NoAnswer);
}

void TestDropDecode::directSaveAnswers() {
    QFETCH(QByteArray, reply);
    QFETCH(int, answer);
    QCOMPARE(int(directSaveAnswer(reply)), answer);
}

// QMimeData and the decoding need no windows, so a core application is enough and the tests run
// without a display.
QTEST_GUILESS_MAIN(TestDropDecode)
#include "test_drop_decode.moc"
