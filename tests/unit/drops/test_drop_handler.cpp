// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// The drop handler's logic: the file name of a dropped path, and the function from a drop's values to
// what the handler does (line breaks of dropped text included).
#include "drops/DropHandler.h"

#include <QTest>

// Checks a drop's decisions as plain values, with no window and no file created. Qt Test runs
// fileName and outcome once per row of the table their _data slot fills, so each QFETCH must match
// a column's name and type. The first pair covers how a path is cut to a name and which names may
// be stored; the second feeds text, files and URL to dropOutcome and compares the whole result.
// The web picture case stands apart because it passes a fifth argument that the table has no
// column for.
class TestDropHandler final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fileName_data();
    void fileName();
    void outcome_data();
    void outcome();
    void webPictureStoredAfterFiles();
};

void TestDropHandler::fileName_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("storable");
    QTest::newRow("full path") << "/home/u/doc.txt"
                               << "doc.txt" << true;
    QTest::newRow("no separator") << "doc.txt"
                                  << "doc.txt" << true;
    QTest::newRow("colon is part of a name here") << "/tmp/a:b"
                                                  << "a:b" << true;
    // The name is what follows the last slash, so a trailing slash gives an empty name, not "dir",
    // and an empty name is not storable.
    QTest::newRow("ends with a separator") << "/tmp/dir/"
                                           << "" << false;
    QTest::newRow("empty") << ""
                           << "" << false;
    QTest::newRow("root") << "/"
                          << "" << false;
    QTest::newRow("dot") << "/tmp/."
                         << "." << false;
    QTest::newRow("dot dot") << "/tmp/.."
                             << ".." << false;
    QTest::newRow("hidden file") << "/tmp/.profile"
                                 << ".profile" << true;
    QTest::newRow("newline in the name") << "/tmp/a\nb"
                                         << "a\nb" << true;
}

void TestDropHandler::fileName() {
    QFETCH(QString, path);
    QFETCH(QString, name);
    QFETCH(bool, storable);
    QCOMPARE(droppedFileName(path), name);
    // This checks the row's expected name; the line above has already returned on a mismatch, so
    // it equals the computed one.
    QCOMPARE(isStoreFileName(name), storable);
}

void TestDropHandler::outcome_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("url");
    QTest::addColumn<DropOutcome>("expected");
    // Must be the same folder that outcome() passes to dropOutcome, or every row with a copy
    // fails.
    const QString store = QStringLiteral("/opt/lw/lwTemp");

    // The expected fields are line, fileListLines, urlBuffer and copies; each copy holds source,
    // folder and name, here with the destination /opt/lw/lwTemp/a.txt.
    QTest::newRow("one file, no text")
        << "" << QStringList{"/home/u/a.txt"} << ""
        << DropOutcome{"", {"/home/u/a.txt"}, "", {{"/home/u/a.txt", store, "a.txt"}}};
    QTest::newRow("text only") << "hello" << QStringList{} << "" << DropOutcome{"hello", {}, "", {}};
    QTest::newRow("nothing at all") << "" << QStringList{} << "" << DropOutcome{"", {}, "", {}};
    QTest::newRow("line breaks of any kind become one")
        << "a\r\nb\rc\nd" << QStringList{} << "" << DropOutcome{"a\nb\nc\nd", {}, "", {}};
    QTest::newRow("every CR LF becomes one line break")
        << "a\r\nb\r\n"
        << QStringList{} << "" << DropOutcome{"a\nb\n", {}, "", {}};
    // The first CR stands alone and the CR LF after it counts as one, giving two breaks. Turning
    // lone CRs into LF before handling the pairs would give three.
    QTest::newRow("CR before CR LF is two line breaks")
        << "a\r\r\nb" << QStringList{} << "" << DropOutcome{"a\n\nb", {}, "", {}};
    QTest::newRow("LF before CR is two line breaks")
        << "a\n\rb" << QStringList{} << "" << DropOutcome{"a\n\nb", {}, "", {}};
    QTest::newRow("blank line in CR LF text stays")
        << "a\r\n\r\nb" << QStringList{} << "" << DropOutcome{"a\n\nb", {}, "", {}};
    QTest::newRow("letters around line breaks kept")
        << "\rRr\nN" << QStringList{} << "" << DropOutcome{"\nRr\nN", {}, "", {}};
    QTest::newRow("text is one CR LF") << "\r\n" << QStringList{} << "" << DropOutcome{"\n", {}, "", {}};
    QTest::newRow("text is one CR") << "\r" << QStringList{} << "" << DropOutcome{"\n", {}, "", {}};
    QTest::newRow("link text") << "see http://x.org" << QStringList{} << "see http://x.org"
                               << DropOutcome{"see http://x.org", {}, "see http://x.org", {}};
    // The store file of that name is replaced: the request is the same as for a new name.
    QTest::newRow("name already in the store")
        << "" << QStringList{store + "/a.txt"} << ""
        << DropOutcome{"", {store + "/a.txt"}, "", {{store + "/a.txt", store, "a.txt"}}};
    // A folder is requested like a file, and the URL passed in is kept as it is although one of
    // the files is named two.url.
    QTest::newRow("several files each copied, in order")
        << "" << QStringList{"/a/one", "/b/two.url", "/c/dir"} << "https://e.org/"
        << DropOutcome{
               "",
               {"/a/one", "/b/two.url", "/c/dir"},
               "https://e.org/",
               {{"/a/one", store, "one"}, {"/b/two.url", store, "two.url"}, {"/c/dir", store, "dir"}}};
    // "/x/" yields an empty name and "/x/.." yields "..", so neither is copied, yet both stay in
    // the file list.
    QTest::newRow("names that would leave the store are not copied")
        << "" << QStringList{"/x/", "/x/..", "/ok"} << ""
        << DropOutcome{"", {"/x/", "/x/..", "/ok"}, "", {{"/ok", store, "ok"}}};
    QTest::newRow("a path with a line break stays whole")
        << "" << QStringList{"/t/a\nb.txt"} << ""
        << DropOutcome{"", {"/t/a\nb.txt"}, "", {{"/t/a\nb.txt", store, "a\nb.txt"}}};
}

void TestDropHandler::outcome() {
    QFETCH(QString, text);
    QFETCH(QStringList, files);
    QFETCH(QString, url);
    QFETCH(DropOutcome, expected);
    const DropOutcome got = dropOutcome(text, files, url, QStringLiteral("/opt/lw/lwTemp"));
    QCOMPARE(got.line, expected.line);
    QCOMPARE(got.fileListLines, expected.fileListLines);
    QCOMPARE(got.urlBuffer, expected.urlBuffer);
    // Must come before the loop: a mismatch returns here, which keeps the index within
    // expected.copies.
    QCOMPARE(got.copies.size(), expected.copies.size());
    for (qsizetype i = 0; i < got.copies.size(); ++i)
        QCOMPARE(got.copies[i].destination(), expected.copies[i].destination());
    // The checks above show the differing values when they fail; this one also covers what they
    // leave out, such as a copy's source.
    QVERIFY(got == expected);
}

// The data of a web picture is one more copy, of content instead of a file, and its address stays the URL.
void TestDropHandler::webPictureStoredAfterFiles() {
    const QString store = QStringLiteral("/opt/lw/lwTemp");
    const DropOutcome got =
        dropOutcome(QStringLiteral("http://e.org/p.png"), {}, QStringLiteral("http://e.org/p.png"), store,
                    DroppedData{QStringLiteral("p.png"), "PNG"});
    QCOMPARE(got.line, QStringLiteral("http://e.org/p.png"));
    QCOMPARE(got.urlBuffer, QStringLiteral("http://e.org/p.png"));
    QCOMPARE(got.copies.size(), 1);
    QCOMPARE(got.copies[0].destination(), store + QStringLiteral("/p.png"));
    // With no file behind the picture the source stays empty, and the bytes travel in content.
    QCOMPARE(got.copies[0].source, QString());
    QCOMPARE(got.copies[0].content, std::optional<QByteArray>("PNG"));
    // A name that would leave the store stores nothing.
    QVERIFY(dropOutcome({}, {}, {}, store, DroppedData{QStringLiteral(".."), "PNG"}).copies.isEmpty());
}

// Creates no application object, so tests added here cannot rely on an event loop or widgets.
QTEST_APPLESS_MAIN(TestDropHandler)
#include "test_drop_handler.moc"
