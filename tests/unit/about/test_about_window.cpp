// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "about/AboutPlacement.h"
#include "about/AboutWindow.h"
#include "framework/ScreenSource.h"
#include "support/FixedScreenSource.h"

#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QPlainTextEdit>
#include <QtTest>

namespace {

const QSize kScreen(1024, 768);
const QRect kWorkArea(0, 0, 1024, 738); // a 30-pixel panel at the bottom

// One About window on a fixed screen, recording the pages it opens.
struct AboutFixture {
    // The defaults suit most tests; a test about screen sizes passes its own pair.
    explicit AboutFixture(QSize screenSize = kScreen, QRect workArea = kWorkArea)
        : screen(screenSize, workArea)
        , about(screen, [this](const QUrl& url) { opened.append(url); }) {}

    // Searches by type and object name at any depth and gives null when either does not match. The
    // tests use the result unchecked, so the object names in the window are part of what they rely
    // on.
    template <typename T> T* child(const char* name) const {
        return about.findChild<T*>(QString::fromLatin1(name));
    }

    // Members are built in the order they are declared. The window's constructor takes the screen,
    // and its callback appends to the list, so both stand before it and also outlive it.
    FixedScreenSource screen;
    QList<QUrl> opened;
    AboutWindow about;
};

} // namespace

// Qt Test runs the private slots in order of declaration; a slot ending in _data fills the rows
// for the slot of the same name and is not a test itself.
class TestAboutWindow final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Registers the resources by hand, since a linker may drop their registration when they sit in
    // a static library. The macro must not be used inside a namespace, and this class is outside
    // the unnamed one.
    void initTestCase() { Q_INIT_RESOURCE(ledgewin); }

    void helpTextByteForByte() {
        const QByteArray expected =
            "Ledgewin is currently donation-ware - please donate to support the starving artist.\r\n"
            "Features:\r\n"
            "- Right-click over window to view options. Tray icon also has same right-click options.\r\n"
            " \r\n"
            "- You can drag & drop just about anything to the window and it will make a copy of it in a "
            "Temp directory under the installation folder for Ledgewin.\r\n"
            " \r\n"
            "- This is a great way to have easy access to your most-used programs and short-cuts.  :)\r\n"
            " \r\n"
            "- To move the window to the sides or top, just move your mouse to the upper-left/right corner "
            "and drag the window.\r\n"
            " \r\n"
            "Please donate if you use this program so I can continue to support and improve it.\r\n"
            "Ledgewin is written by the Ledgewin developers - www.ledgewin.org\r\n"
            "Copyright (c) 2026 the Ledgewin developers.\r\n";
        // The comparison covers the \r\n line ends and the lines holding a single blank, which
        // look empty but are not.
        QCOMPARE(AboutWindow::helpText().toLatin1(), expected);

        // The text box shows exactly those lines (it keeps line breaks its own way) and nothing else.
        AboutFixture f;
        QString shown = QString::fromLatin1(expected);
        // toPlainText() puts \n between lines, so the final \r\n of the text must show up as an
        // empty last line in the box.
        shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        QCOMPARE(f.child<QPlainTextEdit>("Memo1")->toPlainText(), shown);
    }

    void siteAddressesShareOneHost() {
        AboutFixture f;
        QCOMPARE(AboutWindow::homePage(), QUrl(QStringLiteral("http://www.ledgewin.org/")));
        QCOMPARE(AboutWindow::donationPage(), QUrl(QStringLiteral("http://www.ledgewin.org/donateref.asp")));
        QCOMPARE(f.child<QLabel>("lblURL")->text(), QStringLiteral("Visit www.ledgewin.org"));
        QCOMPARE(f.about.windowTitle(), QStringLiteral("About Ledgewin"));
    }

    void firstShowingIsCentred_data() {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QPoint>("expected");
        // 1024 - 394 leaves 630, half is 315; 768 - 325 leaves 443, half is 221 with the odd pixel
        // dropped.
        QTest::newRow("1024x768") << QSize(1024, 768) << QPoint(315, 221);
        QTest::newRow("odd spare pixel rounds down") << QSize(1025, 770) << QPoint(315, 222);
        QTest::newRow("screen exactly the window's size") << QSize(394, 325) << QPoint(0, 0);
        // Half of 300 - 394 would be -47; the result is held at 0 so that the upper left corner
        // stays on the screen.
        QTest::newRow("screen smaller than the window") << QSize(300, 200) << QPoint(0, 0);
        // Each axis is held at 0 by itself: x would be negative here, while y is still centred at
        // 221.
        QTest::newRow("screen narrower only") << QSize(300, 768) << QPoint(0, 221);
        QTest::newRow("screen lower only") << QSize(1024, 300) << QPoint(315, 0);
    }
    void firstShowingIsCentred() {
        QFETCH(QSize, screen);
        QFETCH(QPoint, expected);
        // The bare calculation is checked first, so a wrong number shows apart from a window put
        // in the wrong place.
        QCOMPARE(centredPosition(screen, AboutWindow::kOuterSize), expected);

        // The window itself goes there, outer size as given (offscreen windows have no frame).
        AboutFixture f(screen, QRect(QPoint(0, 0), screen));
        QVERIFY(!f.about.isVisible());
        f.about.showAbout();
        QVERIFY(f.about.isVisible());
        QCOMPARE(f.about.frameGeometry(), QRect(expected, AboutWindow::kOuterSize));
    }

    // Closing only hides; the next showing keeps the user's place and size, the typed text and the one
    // window, and gives the text box the focus.
    void laterShowingsKeepWhatTheUserLeft() {
        AboutFixture f;
        f.about.showAbout();
        auto* memo = f.child<QPlainTextEdit>("Memo1");
        // Focus may arrive only once events are processed, so the test waits for it before typing.
        QTRY_COMPARE(QApplication::focusWidget(), memo);
        QTest::keyClicks(memo, QStringLiteral("note to self"));
        // The right edge is at 600 and the bottom at 550, and every side is more than 10 pixels
        // from the work area's edges. Snapping therefore cannot change the place that is compared
        // later.
        f.about.setGeometry(QRect(100, 150, 500, 400));
        // Taken before closing, so that a native window destroyed and made anew would show as a
        // different id.
        const WId nativeWindow = f.about.winId();
        f.about.close();
        QVERIFY(!f.about.isVisible());

        f.about.showAbout();
        f.about.showAbout(); // asked again while visible: brought to the front, nothing else
        QVERIFY(f.about.isVisible());
        QCOMPARE(f.about.geometry(), QRect(100, 150, 500, 400));
        QCOMPARE(f.about.winId(), nativeWindow); // the same window, not a new one
        // The typed words and the original text must both be there: a box filled again on showing
        // would lose the first.
        QVERIFY(memo->toPlainText().contains(QStringLiteral("note to self")));
        QVERIFY(memo->toPlainText().contains(QStringLiteral("starving artist")));
        int aboutWindows = 0;
        // topLevelWidgets() lists hidden windows as well, so a second About window would be
        // counted even if it was never shown.
        for (QWidget* w : QApplication::topLevelWidgets())
            aboutWindows += qobject_cast<AboutWindow*>(w) != nullptr;
        QCOMPARE(aboutWindows, 1);
        // The offscreen platform does not activate a window shown again; the window's own focus widget
        // is what takes the keys once it is active.
        QCOMPARE(f.about.focusWidget(), memo);
    }

    void snapRule_data() {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QRect>("workArea");
        QTest::addColumn<QPoint>("expected");
        // Edges here are position plus size: 620 + 394 = 1014. QRect::right() would give 1013, one
        // less, and move the limit by a pixel.
        const QSize w(394, 325);
        // Against a 1024x738 work area a 394x325 frame is flush right at x 630 and flush bottom at y 413.
        QTest::newRow("middle: stays") << QRect(QPoint(300, 200), w) << kWorkArea << QPoint(300, 200);
        // 1014 is 10 short of 1024, the largest distance that still snaps; the next row is one
        // pixel further off and stays.
        QTest::newRow("right edge 10 short: snaps")
            << QRect(QPoint(620, 200), w) << kWorkArea << QPoint(630, 200);
        QTest::newRow("right edge 11 short: stays")
            << QRect(QPoint(619, 200), w) << kWorkArea << QPoint(619, 200);
        // The reach is the same beyond the edge: 640 + 394 = 1034 is pulled back by 10.
        QTest::newRow("right edge 10 beyond: snaps")
            << QRect(QPoint(640, 200), w) << kWorkArea << QPoint(630, 200);
        QTest::newRow("right edge 11 beyond: stays")
            << QRect(QPoint(641, 200), w) << kWorkArea << QPoint(641, 200);
        // 405 + 325 = 730, which is 8 short of the work area's 738.
        QTest::newRow("bottom edge near the panel: snaps")
            << QRect(QPoint(300, 405), w) << kWorkArea << QPoint(300, 413);
        // 443 + 325 = 768 touches the screen's bottom, but only the work area's bottom counts, and
        // that is 30 away.
        QTest::newRow("bottom edge on the screen's bottom, 30 beyond the work area: stays")
            << QRect(QPoint(300, 443), w) << kWorkArea << QPoint(300, 443);
        QTest::newRow("left edge at 10: snaps") << QRect(QPoint(10, 200), w) << kWorkArea << QPoint(0, 200);
        QTest::newRow("left edge at -10: snaps") << QRect(QPoint(-10, 200), w) << kWorkArea << QPoint(0, 200);
        QTest::newRow("left edge at 11: stays") << QRect(QPoint(11, 200), w) << kWorkArea << QPoint(11, 200);
        QTest::newRow("top edge at 4: snaps") << QRect(QPoint(300, 4), w) << kWorkArea << QPoint(300, 0);
        // The axes are judged apart: 633 + 394 = 1027 is 3 beyond the right edge, and 410 + 325 =
        // 735 is 3 short of the bottom.
        QTest::newRow("lower right corner: both snap")
            << QRect(QPoint(633, 410), w) << kWorkArea << QPoint(630, 413);
        QTest::newRow("upper left corner at (3, 5): both snap")
            << QRect(QPoint(3, 5), w) << kWorkArea << QPoint(0, 0);
        // The right edge at 1020 is only 4 short of 1024, so the right-hand rule alone would move
        // the frame to x 4.
        QTest::newRow("at (0, 0): left alone, even next to the right edge")
            << QRect(0, 0, 1020, 325) << kWorkArea << QPoint(0, 0);
        // 3 + 1016 = 1019 is within reach of 1024 too, and flush right would be x 8; the left edge
        // at 3 decides instead.
        QTest::newRow("near both sides: the left edge wins")
            << QRect(3, 200, 1016, 325) << kWorkArea << QPoint(0, 200);
        // The left side is measured from 0 and not from the work area's 60, so 6 goes to 0.
        QTest::newRow("panel on the left: left edge still goes to 0")
            << QRect(QPoint(6, 200), w) << QRect(60, 0, 964, 768) << QPoint(0, 200);
        // 560 + 394 = 954 is 6 short of 960, and 960 - 394 gives 566.
        QTest::newRow("panel on the right: right edge goes to the work area's edge")
            << QRect(QPoint(560, 200), w) << QRect(0, 0, 960, 768) << QPoint(566, 200);
    }
    void snapRule() {
        QFETCH(QRect, frame);
        QFETCH(QRect, workArea);
        QFETCH(QPoint, expected);
        QCOMPARE(snappedPosition(frame, workArea), expected);
    }

    void moveSnapsTheShownWindow() {
        AboutFixture f;
        f.about.showAbout();
        // 622 + 394 = 1016 is 8 short of the right edge, so x becomes 630; y 100 is near neither
        // edge and stays.
        f.about.move(622, 100);
        // Waits, because the snap may follow only after move() has returned.
        QTRY_COMPARE(f.about.pos(), QPoint(630, 100));
        f.about.move(0, 0);
        QCOMPARE(f.about.pos(), QPoint(0, 0));
    }

    // The bands lie top to bottom across the whole width; resizing changes only the text box's height.
    void bandsFollowTheWindowsWidth() {
        AboutFixture f;
        f.about.showAbout();
        auto* label = f.child<QLabel>("Label1");
        auto* image = f.child<QLabel>("Image1");
        auto* memo = f.child<QPlainTextEdit>("Memo1");
        auto* url = f.child<QLabel>("lblURL");
        // The first size is the one the window opens with; the second is larger both ways, so the
        // bands have to follow.
        for (const QSize size : {QSize(394, 325), QSize(600, 500)}) {
            f.about.resize(size);
            // The layout may run later, so the test waits for the lowest band and then compares
            // the others at once. bottom() is the last row inside: 324 for a height of 325.
            QTRY_COMPARE(url->geometry().bottom(), size.height() - 1);
            QCOMPARE(label->y(), 0);
            // bottom() + 1 is the first row below a band, so these checks allow neither a gap nor
            // an overlap.
            QCOMPARE(image->y(), label->geometry().bottom() + 1);
            // The height of the donation picture, which is 110 by 23.
            QCOMPARE(image->height(), 23);
            QCOMPARE(memo->y(), image->geometry().bottom() + 1);
            QCOMPARE(url->y(), memo->geometry().bottom() + 1);
            // The label and the link line stay at their preferred heights, which leaves the text
            // box to take up the rest.
            QCOMPARE(label->height(), label->sizeHint().height());
            QCOMPARE(url->height(), url->sizeHint().height());
            // The casts give the braced list one element type; without them it could not be
            // deduced from QLabel and QPlainTextEdit pointers.
            for (QWidget* band : {static_cast<QWidget*>(label), static_cast<QWidget*>(image),
                                  static_cast<QWidget*>(memo), static_cast<QWidget*>(url)})
                QCOMPARE(band->width(), size.width());
        }
    }

    void clicksAnywhereInABandOpenItsPage_data() {
        QTest::addColumn<QString>("band");
        QTest::addColumn<double>("across"); // where across the band's width, 0..1
        QTest::addColumn<QUrl>("page");
        const QUrl donate(QStringLiteral("http://www.ledgewin.org/donateref.asp"));
        const QUrl home(QStringLiteral("http://www.ledgewin.org/"));
        QTest::newRow("on the donation button") << "Image1" << 0.5 << donate;
        // In a band 394 wide, 0.02 gives x 7: the whole band takes the click, not just the
        // picture.
        QTest::newRow("beside the donation button") << "Image1" << 0.02 << donate;
        QTest::newRow("link line, far right") << "lblURL" << 0.98 << home;
        QTest::newRow("link line, middle") << "lblURL" << 0.5 << home;
    }
    void clicksAnywhereInABandOpenItsPage() {
        QFETCH(QString, band);
        QFETCH(double, across);
        QFETCH(QUrl, page);
        AboutFixture f;
        f.about.showAbout();
        // Kept to show at the end that clicking a band neither moves nor closes the window.
        const QPoint placeBefore = f.about.pos();
        auto* target = f.child<QLabel>(band.toLatin1().constData());
        QCOMPARE(target->cursor().shape(), Qt::PointingHandCursor);
        // The fraction must stay below 1 for the point to lie inside: 0.98 of 394 gives 386, and
        // the last column is 393.
        const QPoint at(static_cast<int>(target->width() * across), target->height() / 2);
        QTest::mouseClick(target, Qt::LeftButton, {}, at);
        // Comparing the whole list also catches a page opened twice by one click.
        QCOMPARE(f.opened, QList<QUrl>{page});
        // A right click is no click.
        QTest::mouseClick(target, Qt::RightButton, {}, at);
        QCOMPARE(f.opened.size(), 1);
        QVERIFY(f.about.isVisible());
        QCOMPARE(f.about.pos(), placeBefore);
    }

    // Checks the picture twice: first its raw bytes at fixed GIF offsets, then the pixels that Qt
    // decodes from it.
    void donationPictureReadsBack() {
        QFile file(QStringLiteral(":/ledgewin/donate.gif"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("GIF89a"));
        // char may be signed; without the cast, bytes from 0x80 up would compare as negative
        // numbers.
        const auto byte = [&](int i) { return static_cast<quint8>(bytes.at(i)); };
        QCOMPARE(byte(10) & 0x87, 0x84); // a global colour table of 2^(4+1) = 32 entries
        // The palette starts after the 6-byte signature and the 7-byte screen descriptor, with 3
        // bytes an entry: 13 + 93 = 106.
        const int white = 13 + 31 * 3;   // palette entry 31
        QCOMPARE(bytes.mid(white, 3), QByteArray("\xff\xff\xff"));
        // Offsets 13, 14 and 15 are the red, green and blue of entry 0; equal values make a grey.
        for (int i = 0; i < 32; ++i) // greys only
            QVERIFY(byte(13 + i * 3) == byte(14 + i * 3) && byte(13 + i * 3) == byte(15 + i * 3));
        const int gce = 13 + 96; // the graphic control extension follows the palette
        // The length is given because the bytes hold zeros, at which the constructor would
        // otherwise stop.
        QCOMPARE(bytes.mid(gce, 8), QByteArray("\x21\xf9\x04\x01\x00\x00\x1f\x00", 8));
        QCOMPARE(byte(gce + 8), 0x2c);         // the one image descriptor
        // The descriptor's flags are its tenth byte, after the separator and four 2-byte numbers:
        // 109 + 8 + 9 = 126. Bit 0x40 marks interlacing.
        QCOMPARE(byte(gce + 8 + 9) & 0x40, 0); // not interlaced

        QImageReader reader(QStringLiteral(":/ledgewin/donate.gif"));
        QCOMPARE(reader.format(), QByteArray("gif"));
        QCOMPARE(reader.size(), QSize(110, 23));
        QCOMPARE(reader.imageCount(), 1);
        const QImage image = reader.read();
        QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
        QVERIFY(image.hasAlphaChannel());
        // Samples the outer edge and the point one pixel in from each corner. (1, 1) is clear
        // while (10, 1) below is dark, so the frame's corners are cut off.
        for (const QPoint corner : {QPoint(0, 0), QPoint(1, 1), QPoint(108, 1), QPoint(1, 21),
                                    QPoint(108, 21), QPoint(109, 22), QPoint(55, 0), QPoint(0, 11)})
            QVERIFY2(qAlpha(image.pixel(corner)) == 0,
                     qPrintable(QStringLiteral("(%1, %2) not transparent").arg(corner.x()).arg(corner.y())));
        QCOMPARE(image.pixel(5, 4), qRgba(255, 255, 255, 255)); // the button's face: white, opaque
        // A dark frame, darker at the lower right than at the upper left.
        const int upperLeft = qGray(image.pixel(10, 1));
        const int lowerRight = qGray(image.pixel(100, 21));
        QVERIFY(upperLeft < 128 && lowerRight < upperLeft);
        int black = 0;
        // Each match adds 1, out of 110 * 23 = 2530 pixels. The alpha is compared too, so
        // transparent black does not count.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                black += image.pixel(x, y) == qRgba(0, 0, 0, 255);
        QVERIFY(black > 100); // the lettering
    }

    void pictureIsShownInItsBand() {
        AboutFixture f;
        // The window is not shown in this test: the picture has to be in place once the window is
        // constructed.
        const QPixmap shown = f.child<QLabel>("Image1")->pixmap();
        QCOMPARE(shown.size(), QSize(110, 23));
        // Without an alpha channel the picture's clear border would be painted as a solid colour.
        QVERIFY(shown.hasAlphaChannel());
    }
};

QTEST_MAIN(TestAboutWindow)
#include "test_about_window.moc"
