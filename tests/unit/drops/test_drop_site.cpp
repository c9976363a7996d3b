// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// The drop site on a stand-in for the bar's inner panel: which drags it takes with which effect, and
// what a drop does to the text box, the hidden buffers and the store folder.
#include "copying/StoreCopier.h"
#include "drops/DragEnterWatch.h"
#include "drops/DropEffect.h"
#include "drops/DropSite.h"
#include "drops/StoreDrops.h"
#include "support/TestFiles.h"
#include "textbox/TextView.h"

#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

Q_DECLARE_METATYPE(Qt::DropAction)
Q_DECLARE_METATYPE(Qt::DropActions)
Q_DECLARE_METATYPE(Qt::KeyboardModifiers)

using NamedFiles = QList<QPair<QString, QByteArray>>;

namespace {

const QString kFirstLine = QStringLiteral("Your text box");

// The pieces of the main window a drop touches: the inner panel, the text box, and the drop object the
// main window builds on them, whose hidden buffers are found by their object names.
struct BarStandIn {
    QTemporaryDir dir;
    QString store = dir.filePath(QStringLiteral("lwTemp"));
    QString outside = dir.filePath(QStringLiteral("files"));
    QWidget panel;
    TextView textBox;
    StoreDrops drops;

    explicit BarStandIn(StoreCopier::CopyFunction copy = {}, DirectSaveChannel directSave = {})
        : drops(panel, textBox, nullptr, std::move(copy), std::move(directSave)) {
        makeFolders(dir.path(), {QStringLiteral("lwTemp"), QStringLiteral("files")});
        panel.setObjectName(QStringLiteral("pnlMain_lw"));
        textBox.setObjectName(QStringLiteral("RichEdit1"));
        textBox.setPlainText(kFirstLine);
        drops.setStoreFolder(store);
    }

    QStringList lines() const { return textBox.toPlainText().split(QLatin1Char('\n')); }

    QString writeOutside(const QString& name, const QByteArray& data) const {
        // A file that could not be written gives no path, and the drop that uses it fails.
        const QString path = outside + QLatin1Char('/') + name;
        return writeFile(path, data) ? path : QString();
    }

    // Enters, then drops; returns whether the enter and the drop were accepted and the drop's action.
    struct Result {
        bool entered;
        bool dropped;
        Qt::DropAction action;
        Qt::DropAction proposed; // what the source proposed for the drop
    };
    Result drag(const QMimeData& mime,
                Qt::DropActions allowed = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction,
                Qt::KeyboardModifiers keys = Qt::NoModifier, QWidget* onto = nullptr) {
        QWidget* target = onto ? onto : &panel;
        QDragEnterEvent enter(QPoint(5, 5), allowed, &mime, Qt::LeftButton, keys);
        QApplication::sendEvent(target, &enter);
        QDragMoveEvent move(QPoint(5, 5), allowed, &mime, Qt::LeftButton, keys);
        QApplication::sendEvent(target, &move);
        QDropEvent drop(QPointF(5, 5), allowed, &mime, Qt::NoButton, keys);
        QApplication::sendEvent(target, &drop);
        return {enter.isAccepted(), drop.isAccepted(), drop.dropAction(), drop.proposedAction()};
    }

    bool waitForCopies() {
        return QTest::qWaitFor([this] { return !drops.copier().busy(); }, 10000);
    }
};

// A drag source that writes its file itself (an archive program's entry): it proposes a name on its
// window, keeps the address the target answers there, and when asked for its "XdndDirectSave0" form
// writes its file at that address and answers with its letter.
class WritingSource final : public QMimeData {
public:
    QByteArray proposal;
    QByteArray letter; // the answer: "S", "F", "E", or none
    QByteArray content = "archived entry";
    mutable QByteArray address; // where the target told it to write

    DirectSaveChannel channel() {
        return {[this] { return std::optional<QByteArray>(proposal); },
                [this](const QByteArray& uri) {
                    address = uri;
                    return true;
                }};
    }

protected:
    QVariant retrieveData(const QString& format, QMetaType type) const override {
        if (format != QLatin1String("XdndDirectSave0"))
            return QMimeData::retrieveData(format, type);
        if (letter == "S" && !writeFile(QUrl::fromEncoded(address).toLocalFile(), content))
            return QByteArray("E");
        return letter;
    }
};

} // namespace

class TestDropSite final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void effect_data();
    void effect();
    void fileDrop_data();
    void fileDrop();
    void textDropAppendsLines();
    void dropOnTextBox_data();
    void dropOnTextBox();
    void linkDropFillsUrlBuffer();
    void linkEffectStillCopies();
    void refusedDrags_data();
    void refusedDrags();
    void unreadableDropIsTold_data();
    void unreadableDropIsTold();
    void sourceWritesTheFile_data();
    void sourceWritesTheFile();
    void copiesAreAnnouncedOncePerDrop();
    void largeDropIsDecodedAsideInOrder();
    void largeTextDropKeepsItsLines();
    void failingCopyKeepsStoredFile();
    void throwingHandlerEndsDropWithoutEffect();
    void dragActivity();
    void busyWhileDraggedOverOrCopying();
    void dragOnClosedStripIsReported();
};

void TestDropSite::effect_data() {
    QTest::addColumn<Qt::KeyboardModifiers>("keys");
    QTest::addColumn<Qt::DropActions>("allowed");
    QTest::addColumn<Qt::DropAction>("expected");
    const Qt::DropActions all = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
    const Qt::KeyboardModifiers shiftCtrl = Qt::ShiftModifier | Qt::ControlModifier;
    QTest::newRow("no key, all allowed") << Qt::KeyboardModifiers() << all << Qt::CopyAction;
    QTest::newRow("no key, link only")
        << Qt::KeyboardModifiers() << Qt::DropActions(Qt::LinkAction) << Qt::LinkAction;
    QTest::newRow("shift, all allowed") << Qt::KeyboardModifiers(Qt::ShiftModifier) << all << Qt::CopyAction;
    QTest::newRow("shift, link and move")
        << Qt::KeyboardModifiers(Qt::ShiftModifier) << (Qt::LinkAction | Qt::MoveAction) << Qt::LinkAction;
    QTest::newRow("ctrl, all allowed") << Qt::KeyboardModifiers(Qt::ControlModifier) << all << Qt::CopyAction;
    QTest::newRow("ctrl, link only") << Qt::KeyboardModifiers(Qt::ControlModifier)
                                     << Qt::DropActions(Qt::LinkAction) << Qt::LinkAction;
    QTest::newRow("shift+ctrl, all allowed") << shiftCtrl << all << Qt::LinkAction;
    QTest::newRow("shift+ctrl, copy and move")
        << shiftCtrl << (Qt::CopyAction | Qt::MoveAction) << Qt::CopyAction;
    QTest::newRow("alt plays no part") << Qt::KeyboardModifiers(Qt::AltModifier) << all << Qt::CopyAction;
    QTest::newRow("alt+shift+ctrl") << (shiftCtrl | Qt::AltModifier) << all << Qt::LinkAction;
    QTest::newRow("move only is refused")
        << Qt::KeyboardModifiers() << Qt::DropActions(Qt::MoveAction) << Qt::IgnoreAction;
    QTest::newRow("shift+ctrl, move only")
        << shiftCtrl << Qt::DropActions(Qt::MoveAction) << Qt::IgnoreAction;
    QTest::newRow("nothing allowed") << Qt::KeyboardModifiers() << Qt::DropActions() << Qt::IgnoreAction;
}

void TestDropSite::effect() {
    QFETCH(Qt::KeyboardModifiers, keys);
    QFETCH(Qt::DropActions, allowed);
    QFETCH(Qt::DropAction, expected);
    QCOMPARE(chooseDropAction(keys, allowed), expected);
}

void TestDropSite::fileDrop_data() {
    QTest::addColumn<NamedFiles>("files");
    QTest::newRow("one file") << NamedFiles{{"notes.txt", "some notes\n"}};
    QTest::newRow("0-byte file") << NamedFiles{{"empty.dat", ""}};
    QTest::newRow("name with spaces") << NamedFiles{{"a file with  spaces .txt", "s"}};
    QTest::newRow("non-ASCII name") << NamedFiles{{"Übersicht – café 日本.odt", "u"}};
    // Windows refuses control characters in names; where a name can hold one, a drop keeps it.
    if (namesMayHoldControlCharacters())
        QTest::newRow("newline in the name") << NamedFiles{{"first\nsecond.txt", "n"}};
    QTest::newRow("several files") << NamedFiles{{"one", "1"}, {"two", "22"}, {"three", ""}};
}

void TestDropSite::fileDrop() {
    QFETCH(NamedFiles, files);
    BarStandIn bar;
    QList<QUrl> urls;
    QStringList paths;
    for (const auto& [name, data] : files) {
        paths.append(bar.writeOutside(name, data));
        urls.append(QUrl::fromLocalFile(paths.last()));
    }
    QMimeData mime;
    mime.setUrls(urls);
    // As Qt's and the file managers' drags do: the files' addresses are offered as text too.
    mime.setText(paths.join(QLatin1Char('\n')));

    const auto result = bar.drag(mime);
    QVERIFY(result.entered);
    QVERIFY(result.dropped);
    QCOMPARE(result.action, Qt::CopyAction);
    QCOMPARE(bar.lines(), (QStringList{kFirstLine, QString()}));
    QCOMPARE(bar.drops.fileListBuffer(), paths.join(QLatin1Char('\n')));
    QCOMPARE(bar.drops.urlBuffer(), QString());
    QVERIFY(bar.waitForCopies());
    QStringList expectedNames;
    for (const auto& [name, data] : files) {
        expectedNames.append(name);
        QCOMPARE(readFile(bar.store + QLatin1Char('/') + name), data);
    }
    expectedNames.sort();
    QCOMPARE(folderEntries(bar.store), expectedNames);
}

void TestDropSite::textDropAppendsLines() {
    BarStandIn bar;
    QMimeData mime;
    mime.setText(QStringLiteral("first\r\nsecond <b>not bold</b>"));
    QVERIFY(bar.drag(mime).dropped);
    QCOMPARE(bar.lines(), (QStringList{kFirstLine, "first", "second <b>not bold</b>"}));
    QCOMPARE(bar.drops.fileListBuffer(), QString());
    QCOMPARE(bar.drops.urlBuffer(), QString());
    QVERIFY(!bar.drops.copier().busy());
    QCOMPARE(folderEntries(bar.store), QStringList());

    // An emptied text box takes the next drop as its first line.
    bar.textBox.setPlainText(QString());
    QVERIFY(bar.drag(mime).dropped);
    QCOMPARE(bar.lines(), (QStringList{"first", "second <b>not bold</b>"}));
}

// The text box takes dragged text at the drop point; what brings something to store goes to the bar's
// site, whether it reaches the box or its viewport. Either way the drop is a copy, also where the source
// proposed a move (Shift held): the source must never delete what it dragged here.
void TestDropSite::dropOnTextBox_data() {
    // format and data: "FILE" stands for the file's path, "URL" at the start for its file URL
    QTest::addColumn<NamedFiles>("payload");
    QTest::addColumn<bool>("viewport");
    QTest::addColumn<QString>("stored"); // the name in the store, or none
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<Qt::KeyboardModifiers>("keys");

    const QByteArray uri("URL\r\n");
    QTest::newRow("a file from a Qt program, its URL as text")
        << NamedFiles{{"text/uri-list", uri}, {"text/plain", "URL"}} << true << "dropped.txt"
        << QStringList{kFirstLine, QString()} << Qt::KeyboardModifiers();
    QTest::newRow("a file from Thunar, no text")
        << NamedFiles{{"text/uri-list", uri}} << true << "dropped.txt" << QStringList{kFirstLine, QString()}
        << Qt::KeyboardModifiers();
    QTest::newRow("a file onto the box itself")
        << NamedFiles{{"text/uri-list", uri}, {"text/plain", "FILE"}} << false << "dropped.txt"
        << QStringList{kFirstLine, QString()} << Qt::KeyboardModifiers();
    QTest::newRow("a web picture") << NamedFiles{{"text/uri-list", "http://e.org/p/cat.png\r\n"},
                                                 {"text/plain", "http://e.org/p/cat.png"},
                                                 {"image/png", "PNG"}}
                                   << true << "cat.png"
                                   << QStringList{kFirstLine, QStringLiteral("http://e.org/p/cat.png")}
                                   << Qt::KeyboardModifiers();
    QTest::newRow("text goes in at the drop point")
        << NamedFiles{{"text/plain", "hello "}} << true << QString()
        << QStringList{QStringLiteral("hello ") + kFirstLine} << Qt::KeyboardModifiers();
    QTest::newRow("a link's text too")
        << NamedFiles{{"text/uri-list", "http://e.org/\r\n"}, {"text/plain", "http://e.org/ "}} << true
        << QString() << QStringList{QStringLiteral("http://e.org/ ") + kFirstLine} << Qt::KeyboardModifiers();
    QTest::newRow("text with Shift: a proposed move")
        << NamedFiles{{"text/plain", "hello "}} << true << QString()
        << QStringList{QStringLiteral("hello ") + kFirstLine} << Qt::KeyboardModifiers(Qt::ShiftModifier);
    QTest::newRow("a file with Shift: a proposed move")
        << NamedFiles{{"text/uri-list", uri}} << true << "dropped.txt" << QStringList{kFirstLine, QString()}
        << Qt::KeyboardModifiers(Qt::ShiftModifier);
}

void TestDropSite::dropOnTextBox() {
    QFETCH(NamedFiles, payload);
    QFETCH(bool, viewport);
    QFETCH(QString, stored);
    QFETCH(QStringList, lines);
    QFETCH(Qt::KeyboardModifiers, keys);
    BarStandIn bar;
    const QString file = bar.writeOutside(QStringLiteral("dropped.txt"), "content");
    QMimeData mime;
    // Each stand-in is replaced once, so that a path that happens to hold the other's letters stays.
    const auto filledIn = [&file](QByteArray data) {
        if (data.startsWith("URL"))
            return data.replace(0, 3, QUrl::fromLocalFile(file).toEncoded());
        return data == "FILE" ? QFile::encodeName(file) : data;
    };
    for (const auto& [format, data] : payload)
        mime.setData(format, filledIn(data));

    const auto result = bar.drag(mime, Qt::CopyAction | Qt::MoveAction, keys,
                                 viewport ? bar.textBox.viewport() : &bar.textBox);
    QVERIFY(result.dropped);
    QCOMPARE(result.proposed, keys & Qt::ShiftModifier ? Qt::MoveAction : Qt::CopyAction);
    QCOMPARE(result.action, Qt::CopyAction);
    QVERIFY(bar.waitForCopies());
    QCOMPARE(bar.lines(), lines);
    QCOMPARE(folderEntries(bar.store), stored.isEmpty() ? QStringList() : QStringList{stored});
}

void TestDropSite::linkDropFillsUrlBuffer() {
    BarStandIn bar;
    const QString shortcut =
        bar.writeOutside(QStringLiteral("Example.url"), "[InternetShortcut]\r\nURL=https://example.org/\r\n");
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(shortcut)});
    QVERIFY(bar.drag(mime).dropped);
    QCOMPARE(bar.drops.urlBuffer(), QStringLiteral("https://example.org/"));
    QVERIFY(bar.waitForCopies());
    QCOMPARE(folderEntries(bar.store), QStringList{"Example.url"});
}

void TestDropSite::linkEffectStillCopies() {
    BarStandIn bar;
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(bar.writeOutside(QStringLiteral("prog"), "#!"))});
    const auto result =
        bar.drag(mime, Qt::CopyAction | Qt::LinkAction, Qt::ShiftModifier | Qt::ControlModifier);
    QVERIFY(result.dropped);
    QCOMPARE(result.action, Qt::LinkAction);
    QVERIFY(bar.waitForCopies());
    QCOMPARE(folderEntries(bar.store), QStringList{"prog"});
}

void TestDropSite::refusedDrags_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<Qt::DropActions>("allowed");
    const Qt::DropActions all = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
    QTest::newRow("nothing readable") << "application/x-color" << QByteArray("\x01\x02\x03\x04", 4) << all;
    QTest::newRow("move only") << "text/plain" << QByteArray("text") << Qt::DropActions(Qt::MoveAction);
}

void TestDropSite::refusedDrags() {
    QFETCH(QString, format);
    QFETCH(QByteArray, data);
    QFETCH(Qt::DropActions, allowed);
    BarStandIn bar;
    QMimeData mime;
    mime.setData(format, data);
    const auto result = bar.drag(mime, allowed);
    QVERIFY(!result.dropped);
    QCOMPARE(bar.lines(), QStringList{kFirstLine});
    QCOMPARE(bar.drops.urlBuffer(), QString());
}

// A drop whose offered data comes empty (or not at all: a source that fails to send reads the same) is
// told once, and changes nothing; a drop that brings something, or a drag the site refuses, is not.
// A drop whose source writes the file: it is given a free name in the store for the one it proposes,
// never a path out of it nor a stored file's name; 'F' stores the data it offers instead; a source that
// fails or does not answer stores nothing, and the user hears it once.
void TestDropSite::sourceWritesTheFile_data() {
    QTest::addColumn<QByteArray>("proposal");
    QTest::addColumn<QByteArray>("letter");
    QTest::addColumn<QByteArray>("octetStream"); // offered beside direct save, or not at all
    QTest::addColumn<NamedFiles>("before");      // in the store before the drop
    QTest::addColumn<NamedFiles>("after");
    QTest::addColumn<bool>("told");

    const QByteArray entry = "archived entry";
    QTest::newRow("saved under the proposed name")
        << QByteArray("report.pdf") << QByteArray("S") << QByteArray() << NamedFiles{}
        << NamedFiles{{"report.pdf", entry}} << false;
    QTest::newRow("a stored file of that name stays")
        << QByteArray("report.pdf") << QByteArray("S") << QByteArray()
        << NamedFiles{{"report.pdf", "mine"}, {"report (2).pdf", "mine too"}}
        << NamedFiles{{"report (2).pdf", "mine too"}, {"report (3).pdf", entry}, {"report.pdf", "mine"}}
        << false;
    QTest::newRow("a path in the proposal stays in the store")
        << QByteArray("../../etc/passwd") << QByteArray("S") << QByteArray() << NamedFiles{}
        << NamedFiles{{"passwd", entry}} << false;
    QTest::newRow("no usable name") << QByteArray("..") << QByteArray("S") << QByteArray() << NamedFiles{}
                                    << NamedFiles{{"download", entry}} << false;
    QTest::newRow("'F': the offered data is stored instead")
        << QByteArray("photo.jpg") << QByteArray("F") << QByteArray("jpeg bytes")
        << NamedFiles{{"photo.jpg", "mine"}}
        << NamedFiles{{"photo (2).jpg", "jpeg bytes"}, {"photo.jpg", "mine"}} << false;
    QTest::newRow("'F' and no other form")
        << QByteArray("photo.jpg") << QByteArray("F") << QByteArray() << NamedFiles{} << NamedFiles{} << true;
    QTest::newRow("'E': the source failed") << QByteArray("report.pdf") << QByteArray("E") << QByteArray()
                                            << NamedFiles{} << NamedFiles{} << true;
    QTest::newRow("no answer") << QByteArray("report.pdf") << QByteArray() << QByteArray() << NamedFiles{}
                               << NamedFiles{} << true;
}

void TestDropSite::sourceWritesTheFile() {
    QFETCH(QByteArray, proposal);
    QFETCH(QByteArray, letter);
    QFETCH(QByteArray, octetStream);
    QFETCH(NamedFiles, before);
    QFETCH(NamedFiles, after);
    QFETCH(bool, told);

    WritingSource source;
    source.proposal = proposal;
    source.letter = letter;
    source.setData(QStringLiteral("XdndDirectSave0"), QByteArray());
    if (!octetStream.isEmpty())
        source.setData(QStringLiteral("application/octet-stream"), octetStream);
    BarStandIn bar({}, source.channel());
    for (const auto& [name, data] : before)
        QVERIFY(writeFile(bar.store + QLatin1Char('/') + name, data));
    QSignalSpy failures(&bar.drops, &StoreDrops::dropFailed);

    const BarStandIn::Result result = bar.drag(source);
    QVERIFY(result.entered);
    QVERIFY(bar.waitForCopies());
    QCOMPARE(result.action, told ? Qt::IgnoreAction : Qt::CopyAction);
    QCOMPARE(failures.size(), told ? 1 : 0);
    // Nothing stored means no line either; a stored file gets the empty line a file drop gets.
    const QStringList lines = told ? QStringList{kFirstLine} : QStringList{kFirstLine, QString()};
    QCOMPARE(bar.lines(), lines);
    NamedFiles stored;
    for (const QString& name : folderEntries(bar.store))
        stored.append({name, readFile(bar.store + QLatin1Char('/') + name)});
    QCOMPARE(stored, after);
}

void TestDropSite::unreadableDropIsTold_data() {
    QTest::addColumn<NamedFiles>("payload"); // format, data
    QTest::addColumn<Qt::DropActions>("allowed");
    QTest::addColumn<QString>("message");
    const Qt::DropActions copy = Qt::CopyAction;
    const QString nothing = QStringLiteral("Nothing was dropped: the program the drag came from sent no %1");
    QTest::newRow("offered text is empty") << NamedFiles{{"text/plain", ""}} << copy << nothing.arg("text");
    QTest::newRow("offered UTF-8 text is empty")
        << NamedFiles{{"text/plain;charset=utf-8", ""}} << copy << nothing.arg("text");
    QTest::newRow("file list without an entry")
        << NamedFiles{{"text/uri-list", "# nothing\r\n"}} << copy << nothing.arg("file list");
    QTest::newRow("browser link without an address")
        << NamedFiles{{"text/x-moz-url", ""}} << copy << nothing.arg("link");
    QTest::newRow("text and file list, both empty")
        << NamedFiles{{"text/plain", ""}, {"text/uri-list", ""}} << copy << nothing.arg("data");
    QTest::newRow("text that came") << NamedFiles{{"text/plain", "x"}} << copy << QString();
    QTest::newRow("empty text beside a file list that came")
        << NamedFiles{{"text/plain", ""}, {"text/uri-list", "file:///nonexistent/a.txt\r\n"}} << copy
        << QString();
    QTest::newRow("nothing the bar reads: refused, not told")
        << NamedFiles{{"application/x-color", "\x01\x02"}} << copy << QString();
    QTest::newRow("move only: refused, not told")
        << NamedFiles{{"text/plain", ""}} << Qt::DropActions(Qt::MoveAction) << QString();
}

void TestDropSite::unreadableDropIsTold() {
    QFETCH(NamedFiles, payload);
    QFETCH(Qt::DropActions, allowed);
    QFETCH(QString, message);
    BarStandIn bar;
    QSignalSpy told(&bar.drops.site(), &DropSite::unreadableDrop);
    QMimeData mime;
    for (const auto& [format, data] : payload)
        mime.setData(format, data);
    const auto result = bar.drag(mime, allowed);
    QCOMPARE(told.size(), message.isEmpty() ? 0 : 1);
    if (message.isEmpty())
        return;
    QCOMPARE(told.at(0).at(0).toString(), message);
    QVERIFY(!result.dropped);
    QCOMPARE(bar.lines(), QStringList{kFirstLine});
    QVERIFY(!bar.drops.copier().busy());
}

// The reporter groups the outcomes of a drop by this count: one announcement per drop, with the number
// of copies the drop queued (a name that cannot be stored queues none).
void TestDropSite::copiesAreAnnouncedOncePerDrop() {
    BarStandIn bar;
    QSignalSpy queued(&bar.drops, &StoreDrops::copiesQueued);
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(bar.outside + "/a"), QUrl::fromLocalFile(bar.outside + "/b"),
                   QUrl::fromLocalFile(QStringLiteral("/")), QUrl::fromLocalFile(bar.outside + "/c")});
    QVERIFY(bar.drag(files).dropped);
    QCOMPARE(queued.size(), 1);
    QCOMPARE(queued.at(0).at(0).value<qsizetype>(), qsizetype(3));
    QMimeData text;
    text.setText(QStringLiteral("no copies"));
    QVERIFY(bar.drag(text).dropped);
    QCOMPARE(queued.size(), 1);
    // Pasted files go the drops' way: behind them, announced as one.
    const QString pasted = bar.writeOutside(QStringLiteral("p"), "pasted");
    bar.drops.copyIn({{pasted, bar.store, QStringLiteral("p"), CopyRequest::WhenTaken::NextFreeName},
                      {pasted, bar.store, QStringLiteral("p"), CopyRequest::WhenTaken::NextFreeName}});
    QCOMPARE(queued.size(), 2);
    QCOMPARE(queued.at(1).at(0).value<qsizetype>(), qsizetype(2));
    QVERIFY(bar.waitForCopies());
    QVERIFY(QFile::exists(bar.store + QStringLiteral("/p (2)")));
}

// A drop too large to decode at once is taken at once and decoded on the worker: the GUI thread goes on,
// the bar stays busy, and a small drop right after it waits its turn instead of overtaking it. The text
// beside so long a file list is not read (it only repeats the list): an empty line.
void TestDropSite::largeDropIsDecodedAsideInOrder() {
    BarStandIn bar;
    QSignalSpy queued(&bar.drops, &StoreDrops::copiesQueued);
    QList<QUrl> missing;
    qsizetype bytes = 0;
    for (int i = 0; bytes <= DropDecodeQueue::kInlineBytes; ++i) {
        missing.append(QUrl::fromLocalFile(bar.outside + QStringLiteral("/missing-%1.txt").arg(i)));
        bytes += missing.last().toEncoded().size() + 2;
    }
    QMimeData large;
    large.setUrls(missing);
    large.setText(QStringLiteral("the list once more"));
    QMimeData small;
    small.setText(QStringLiteral("after it"));

    QVERIFY(bar.drag(large).dropped);
    QVERIFY(bar.drops.site().decoding());
    QVERIFY(bar.drops.busy());
    QVERIFY(bar.drag(small).dropped);
    QCOMPARE(bar.lines(), QStringList{kFirstLine});

    QTRY_COMPARE_WITH_TIMEOUT(bar.lines(), (QStringList{kFirstLine, "", "after it"}), 10000);
    QVERIFY(!bar.drops.site().decoding());
    QCOMPARE(queued.size(), 1);
    QCOMPARE(queued.at(0).at(0).value<qsizetype>(), missing.size());
    QVERIFY(bar.waitForCopies());
    QCOMPARE(folderEntries(bar.store), QStringList());
}

// A text decoded on the worker arrives whole, its CR LF line ends one line end each, as a small one does.
void TestDropSite::largeTextDropKeepsItsLines() {
    BarStandIn bar;
    QString text;
    while (text.size() * qsizetype(sizeof(QChar)) <= DropDecodeQueue::kInlineBytes)
        text += QStringLiteral("line %1\r\n").arg(text.size());
    text += QStringLiteral("last\rend");
    QMimeData mime;
    mime.setText(text);
    QVERIFY(bar.drag(mime).dropped);
    QVERIFY(bar.drops.site().decoding());
    QVERIFY(QTest::qWaitFor([&] { return !bar.drops.site().decoding(); }, 10000));
    QString expected = text;
    expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QCOMPARE(bar.textBox.toPlainText(), kFirstLine + QLatin1Char('\n') + expected);
}

void TestDropSite::failingCopyKeepsStoredFile() {
    BarStandIn bar;
    const QByteArray stored("stored\0data\xff", 12);
    QVERIFY(writeFile(bar.store + QStringLiteral("/report.pdf"), stored));
    QMimeData mime;
    // The file is gone by the time the drop is handled.
    mime.setUrls({QUrl::fromLocalFile(bar.outside + QStringLiteral("/report.pdf"))});
    QSignalSpy finished(&bar.drops.copier(), &StoreCopier::copyFinished);
    QVERIFY(bar.drag(mime).dropped);
    QVERIFY(finished.wait(10000) || finished.size() == 1);
    QVERIFY(!finished.at(0).at(0).value<CopyOutcome>().copied());
    QCOMPARE(readFile(bar.store + QStringLiteral("/report.pdf")), stored);
    QCOMPARE(folderEntries(bar.store), QStringList{"report.pdf"});
    // The text and URL steps ran all the same.
    QCOMPARE(bar.lines(), (QStringList{kFirstLine, QString()}));
    QCOMPARE(bar.drops.urlBuffer(), QString());
}

void TestDropSite::throwingHandlerEndsDropWithoutEffect() {
    BarStandIn bar;
    bar.drops.site().setHandler([](const DropData&) { throw std::runtime_error("text box full"); });
    QMimeData mime;
    mime.setText(QStringLiteral("x"));
    const auto result = bar.drag(mime);
    QVERIFY(result.entered);
    QVERIFY(!result.dropped);
    QCOMPARE(result.action, Qt::IgnoreAction);
}

void TestDropSite::dragActivity() {
    BarStandIn bar;
    QSignalSpy active(&bar.drops.site(), &DropSite::dragActiveChanged);
    QMimeData mime;
    mime.setText(QStringLiteral("x"));
    QDragEnterEvent enter(QPoint(1, 1), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&bar.panel, &enter);
    QVERIFY(bar.drops.site().dragActive());
    QDragLeaveEvent leave;
    QApplication::sendEvent(&bar.panel, &leave);
    QVERIFY(!bar.drops.site().dragActive());
    bar.drag(mime);
    QVERIFY(!bar.drops.site().dragActive());
    QCOMPARE(active.size(), 4);
}

// The bar counts as in use while a drag is over the drop site and while the copies of a drop run: the
// drop reaches the copier through the drop object, which stays busy until the copy has ended and its
// outcome has come out.
void TestDropSite::busyWhileDraggedOverOrCopying() {
    QSemaphore started;
    QSemaphore release;
    BarStandIn bar([&](const CopyRequest& request, const CopyProgress&, const std::atomic_bool*) {
        started.release();
        release.acquire();
        CopyOutcome outcome;
        outcome.request = request;
        outcome.result = CopyOutcome::Result::Copied;
        return outcome;
    });
    // A failed check must not leave the worker waiting: the copier waits for it when it is destroyed.
    const auto releaseWorker = qScopeGuard([&] { release.release(); });
    QSignalSpy finished(&bar.drops.copier(), &StoreCopier::copyFinished);
    // Told, not polled: each change of busy() is signalled once.
    QSignalSpy told(&bar.drops, &StoreDrops::busyChanged);
    const auto toldSoFar = [&told] {
        QList<bool> values;
        for (const QList<QVariant>& call : told)
            values.append(call.at(0).toBool());
        return values;
    };
    const QString source = bar.writeOutside(QStringLiteral("held.txt"), "h");
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(source)});

    QVERIFY(!bar.drops.busy());
    QDragEnterEvent enter(QPoint(1, 1), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&bar.panel, &enter);
    QVERIFY(bar.drops.busy());
    QDragLeaveEvent leave;
    QApplication::sendEvent(&bar.panel, &leave);
    QVERIFY(!bar.drops.busy());
    QCOMPARE(toldSoFar(), (QList<bool>{true, false}));

    QVERIFY(bar.drag(mime).dropped);
    QVERIFY(started.tryAcquire(1, 10000));
    QVERIFY(bar.drops.busy());
    QCOMPARE(finished.size(), 0);
    release.release();
    QTRY_VERIFY_WITH_TIMEOUT(!bar.drops.busy(), 10000);
    QCOMPARE(toldSoFar(), (QList<bool>{true, false, true, false}));
    QCOMPARE(finished.size(), 1);
    const auto outcome = finished.at(0).at(0).value<CopyOutcome>();
    QCOMPARE(outcome.request, (CopyRequest{source, bar.store, QStringLiteral("held.txt")}));
}

void TestDropSite::dragOnClosedStripIsReported() {
    QWidget strip;
    DragEnterWatch watch(&strip);
    QVERIFY(strip.acceptDrops());
    QSignalSpy entered(&watch, &DragEnterWatch::dragEntered);
    QMimeData mime;
    mime.setText(QStringLiteral("x"));
    QDragEnterEvent enter(QPoint(1, 1), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&strip, &enter);
    QCOMPARE(entered.size(), 1);
    QVERIFY(!enter.isAccepted());
}

QTEST_MAIN(TestDropSite)
#include "test_drop_site.moc"
