// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// What the user is told about a copy: the message for each way a copy can end, its place on the title
// line for a while (the title comes back), and that a plain copy says nothing.
#include "copying/CopyOutcome.h"
#include "copying/StoreCopier.h"
#include "drops/DropReporter.h"
#include "support/TestBar.h"
#include "titleline/TitleLine.h"

#include <QLabel>
#include <QTest>

namespace {

// The label's resting text in these tests; seeing it again means that a message has ended.
const QString kTitle = QStringLiteral("Ledgewin Vs. 1.0");

// The defaults describe a file copied with nothing replaced or left out, so a test names only what
// differs from that.
CopyOutcome outcome(CopyOutcome::Result result, bool folder = false, bool replaced = false,
                    const QString& reason = {}, const QStringList& skipped = {}) {
    CopyOutcome o;
    // The source path and the name both end in report.pdf, the name quoted in the expected
    // messages.
    o.request = {QStringLiteral("/home/u/report.pdf"), QStringLiteral("/opt/lw/lwTemp"),
                 QStringLiteral("report.pdf")};
    o.result = result;
    o.folder = folder;
    o.replaced = replaced;
    o.reason = reason;
    o.skipped = skipped;
    return o;
}

} // namespace

// Lets a whole outcome be one cell of the message table.
Q_DECLARE_METATYPE(CopyOutcome)

class TestCopyReport final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void message_data();
    void message();
    void detailsListWhatWasLeftOut();
    void flashShowsThenGivesTitleBack();
    void barFlashesForFiveSeconds();
    void lastingMessageOutlivesPassingOnes();
    void reporterFlashesOnlyWhatMatters();
    void reporterTellsOncePerDrop();
};

// Each row gives an outcome and the exact line for it. Result, folder flag, replaced flag and
// left-out entries combine, so the rows cover combinations as well as single values.
void TestCopyReport::message_data() {
    using R = CopyOutcome::Result;
    QTest::addColumn<CopyOutcome>("outcome");
    QTest::addColumn<QString>("message");
    // An empty message stands for nothing to tell. A null QString compares equal to an empty one,
    // so the test does not tell them apart.
    QTest::newRow("plain copy: nothing to tell") << outcome(R::Copied) << QString();
    QTest::newRow("plain folder copy: nothing to tell") << outcome(R::Copied, true) << QString();
    QTest::newRow("cancelled at exit: nothing to tell") << outcome(R::Cancelled) << QString();
    QTest::newRow("failed file") << outcome(R::Failed, false, false,
                                            QStringLiteral("No space left on device"))
                                 << QStringLiteral(
                                        "Could not copy \u201Creport.pdf\u201D: No space left on device");
    QTest::newRow("failed folder") << outcome(R::Failed, true, false, QStringLiteral("Permission denied"))
                                   << QStringLiteral(
                                          "Could not copy folder \u201Creport.pdf\u201D: Permission denied");
    QTest::newRow("replaced file") << outcome(R::Copied, false, true)
                                   << QStringLiteral(
                                          "Replaced \u201Creport.pdf\u201D; the older one is in the trash");
    QTest::newRow("replaced folder")
        << outcome(R::Copied, true, true)
        << QStringLiteral("Replaced folder \u201Creport.pdf\u201D; the older one is in the trash");
    // The file was not copied because the older one could not be moved away first. The reason
    // explains the trash failure, so it goes in brackets at the end.
    QTest::newRow("older one kept")
        << outcome(R::KeptOlder, false, false, QStringLiteral("there is no trash folder"))
        << QStringLiteral("Did not copy \u201Creport.pdf\u201D: the older one could not go to the trash "
                          "(there is no trash folder)");
    // One left-out entry gives the singular "1 item" and is quoted in full.
    QTest::newRow("folder with one entry left out")
        << outcome(R::Copied, true, false, {}, {QStringLiteral("sub/fifo: special file")})
        << QStringLiteral("Copied folder \u201Creport.pdf\u201D without 1 item (sub/fifo: special file)");
    // With two entries the count is 2 but only the first is quoted, which keeps the line short.
    // The news about the replaced folder is appended after a semicolon and does not take over the
    // message.
    QTest::newRow("folder with entries left out, replacing one")
        << outcome(R::Copied, true, true, {},
                   {QStringLiteral("a: special file"), QStringLiteral("b: Permission denied")})
        << QStringLiteral("Copied folder \u201Creport.pdf\u201D without 2 items (a: special file); the older "
                          "one is in the trash");
}

void TestCopyReport::message() {
    QFETCH(CopyOutcome, outcome);
    QFETCH(QString, message);
    QCOMPARE(outcomeMessage(outcome), message);
}

// The details list at most eight entries and count the rest, so a folder with many unreadable
// entries cannot make the text endlessly long.
void TestCopyReport::detailsListWhatWasLeftOut() {
    QStringList skipped;
    for (int i = 0; i < 11; ++i)
        skipped.append(QStringLiteral("entry%1: special file").arg(i));
    const QStringList lines = outcomeDetails(outcome(CopyOutcome::Result::Copied, true, false, {}, skipped))
                                  .split(QLatin1Char('\n'));
    // One headline, eight entries and one closing line, ten in all for the eleven entries made
    // above.
    QCOMPARE(lines.size(), 1 + 8 + 1);
    QCOMPARE(lines.at(1), QStringLiteral("entry0: special file"));
    QCOMPARE(lines.at(8), QStringLiteral("entry7: special file"));
    // 11 entries less the 8 listed leave 3.
    QCOMPARE(lines.last(), QStringLiteral("and 3 more"));
    // A single entry is in the message already.
    QCOMPARE(outcomeDetails(outcome(CopyOutcome::Result::Copied, true, false, {}, {skipped.first()})),
             outcomeMessage(outcome(CopyOutcome::Result::Copied, true, false, {}, {skipped.first()})));
}

void TestCopyReport::flashShowsThenGivesTitleBack() {
    QLabel label(kTitle);
    // Messages show for 50 ms here, so the test need not wait long for the title.
    TitleLine line(label, 50);
    line.flash(QStringLiteral("first"));
    QCOMPARE(label.text(), QStringLiteral("first"));
    // A second message while the first shows replaces it; the title still comes back afterwards.
    line.flash(QStringLiteral("second"));
    QCOMPARE(label.text(), QStringLiteral("second"));
    // The second message keeps the line flashing. Had it taken the label's text at that moment as
    // the one to restore, "first" would come back below instead of the title.
    QVERIFY(line.flashing());
    // The title returns by a timer, which needs a running event loop. QTRY_COMPARE runs one while
    // it waits; a plain QCOMPARE would still see "second".
    QTRY_COMPARE(label.text(), kTitle);
    QVERIFY(!line.flashing());
    line.flash(QString()); // nothing to tell: the title stays
    QCOMPARE(label.text(), kTitle);
    QVERIFY(!line.flashing());
}

// The bar's own title line shows how a copy ended for five seconds: long enough to read a line, short
// enough to give the title back soon.
void TestCopyReport::barFlashesForFiveSeconds() {
    TestBar bar;
    TitleLine& line = bar.edgeForm.titleLine();
    // -1 means that no passing message shows, which keeps it apart from one with 0 ms left.
    QCOMPARE(line.flashLeftMs(), -1);
    line.flash(QStringLiteral("1 file copied"));
    const int left = line.flashLeftMs(); // a coarse timer may add up to 5 %
    // 5000 ms plus 5 % is 5250. The lower limit is loose because some time may pass between
    // showing the message and asking how much is left.
    QVERIFY2(left > 4000 && left <= 5250,
             qPrintable(QStringLiteral("the message shows for %1 ms").arg(left)));
}

// A lasting message (the notes cannot be read) stays through the passing ones (how copies ended), also
// when it comes while one of them shows.
void TestCopyReport::lastingMessageOutlivesPassingOnes() {
    QLabel label(kTitle);
    TitleLine line(label, 50);
    const QString notes = QStringLiteral("Could not read the notes");
    // No passing message is on, so the lasting one takes the label at once, and its text becomes
    // the tool tip too.
    line.showMessage(notes);
    QCOMPARE(label.text(), notes);
    QCOMPARE(label.toolTip(), notes);
    line.flash(QStringLiteral("copy failed"));
    QCOMPARE(label.text(), QStringLiteral("copy failed"));
    // What comes back is the lasting message, not the title: it has become the text under the
    // passing ones.
    QTRY_COMPARE(label.text(), notes);

    const QString login = QStringLiteral("Could not change the login entry");
    line.flash(QStringLiteral("copy failed again"));
    // A lasting message that arrives during a passing one waits for the label, but the tool tip
    // changes at once. When the passing one ends, the newer lasting message appears, in place of
    // the notes message from before.
    line.showMessage(login);
    QCOMPARE(label.text(), QStringLiteral("copy failed again"));
    QCOMPARE(label.toolTip(), login);
    QTRY_COMPARE(label.text(), login);
}

void TestCopyReport::reporterFlashesOnlyWhatMatters() {
    QLabel label(kTitle);
    // A minute is far longer than the test takes, so the message cannot end before the label is
    // compared.
    TitleLine line(label, 60000);
    // Nothing is queued in this copier; the outcomes are handed straight to report().
    StoreCopier copier;
    QStringList notified;
    DropReporter reporter(copier, line, QStringLiteral("Ledgewin"), nullptr,
                          [&](const QString&, const QString& body) { notified.append(body); });
    // A plain copy must leave both outputs alone, the title line and the notification.
    reporter.report(outcome(CopyOutcome::Result::Copied));
    QCOMPARE(label.text(), kTitle);
    QCOMPARE(notified, QStringList());
    reporter.report(outcome(CopyOutcome::Result::Failed, false, false, QStringLiteral("Input/output error")));
    // The same text is expected on the title line and as the body of the notification.
    const QString failed = QStringLiteral("Could not copy \u201Creport.pdf\u201D: Input/output error");
    QCOMPARE(label.text(), failed);
    QCOMPARE(notified, QStringList{failed});
}

// Drops of several files through the real copier: the outcomes of each drop are told together, once
// the last of its copies has ended, with one desktop notification per drop that has something to tell.
void TestCopyReport::reporterTellsOncePerDrop() {
    QLabel label(kTitle);
    TitleLine line(label, 60000);
    // The copy function is passed in, so no file is touched. It works only on its own request and
    // shares nothing with the test's local variables.
    StoreCopier copier(
        [](const CopyRequest& request, const CopyProgress&, const std::atomic_bool*) {
            CopyOutcome o;
            o.request = request;
            // The name decides the outcome: names that start with "gone" fail, others succeed.
            const bool gone = request.name.startsWith(QLatin1String("gone"));
            o.result = gone ? CopyOutcome::Result::Failed : CopyOutcome::Result::Copied;
            o.reason = gone ? QStringLiteral("No such file or directory") : QString();
            return o;
        },
        nullptr);
    QStringList notified;
    DropReporter reporter(copier, line, QStringLiteral("Ledgewin"), nullptr,
                          [&](const QString& summary, const QString& body) {
                              // A failing QCOMPARE returns only from this lambda. The failure is
                              // recorded, but the body is not appended, so the list comparison
                              // below would fail as well.
                              QCOMPARE(summary, QStringLiteral("Ledgewin"));
                              // Only the first line is kept, because the body may go on with
                              // details.
                              notified.append(body.section(QLatin1Char('\n'), 0, 0));
                          });
    // The count given to expectDrop tells the reporter where one drop's outcomes end and the next
    // one's begin. It has to match the number of requests queued, or outcomes would be counted
    // towards the wrong drop.
    auto drop = [&](const QStringList& names) {
        QList<CopyRequest> requests;
        for (const QString& name : names)
            requests.append({QStringLiteral("/home/u/") + name, QStringLiteral("/opt/lw/lwTemp"), name});
        copier.enqueue(requests);
        reporter.expectDrop(requests.size());
    };
    // All three drops are queued before the event loop runs again: five outcomes that must be told
    // as groups of three, one and one.
    drop({"gone1", "kept", "gone2"});
    drop({"fine"});
    drop({"gone3"});
    // Waiting this way keeps the event loop running until the copier has finished, for at most ten
    // seconds.
    QTRY_VERIFY_WITH_TIMEOUT(!copier.busy(), 10000);
    const QString last = QStringLiteral("Could not copy \u201Cgone3\u201D: No such file or directory");
    // Two notifications for three drops. The first sums up its two failures among three files with
    // their shared reason, "fine" has nothing to tell, and the drop of a single file uses the
    // message for one copy.
    QCOMPARE(notified, (QStringList{"2 of 3 files could not be copied: No such file or directory", last}));
    // The later message replaces the first drop's on the title line, as it would for any second
    // message.
    QCOMPARE(label.text(), last);
}

// QLabel is a widget, so these tests need a full application object.
QTEST_MAIN(TestCopyReport)
#include "test_copy_report.moc"
