// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "framework/Application.h"
#include "framework/Errors.h"
#include "framework/UserFeedback.h"
#include "support/RecordingFeedback.h"

#include <QtTest>

// Checks how a message becomes the text of an error box and how an exception thrown in the event
// loop ends up as one. The table test calls the static Application::errorBoxText directly. The
// other test builds an Application on a RecordingFeedback, throws from a timer callback and reads
// back the box that was recorded. Its event loop runs under the GuardedApplication that main
// creates before any test starts.
class TestErrorBox final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fullStopRule_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letter") << "Unable to write to /x/a.ini"
                                << "Unable to write to /x/a.ini.";
        QTest::newRow("digit") << "error 17"
                               << "error 17.";
        QTest::newRow("full stop") << "Done."
                                   << "Done.";
        QTest::newRow("comma") << "a,"
                               << "a,";
        QTest::newRow("closing parenthesis") << "(a)"
                                             << "(a)";
        // The boundary is the character code of the last character: "/" is 47, one above the full
        // stop's 46, and gets one added; "-" is 45 and does not.
        QTest::newRow("slash, just above the full stop") << "a/"
                                                         << "a/.";
        QTest::newRow("hyphen, just below") << "a-"
                                            << "a-";
        // There is no last character to judge, so the text stays empty instead of turning into a
        // lone full stop.
        QTest::newRow("empty") << ""
                               << "";
    }
    void fullStopRule() {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(Application::errorBoxText(message), shown);
    }

    // An exception thrown by a handler during event dispatch reaches the box, and the loop goes on.
    void exceptionFromHandlerIsShownAndLoopGoesOn() {
        RecordingFeedback feedback;
        Application app(feedback);
        app.setTitle(QStringLiteral("Ledgewin"));
        bool ranAfter = false;
        // Queued ahead of the callback that sets ranAfter, so ranAfter turning true shows that the
        // loop outlived the throw.
        QTimer::singleShot(0, [] { throw AppError(QStringLiteral("Rename to x failed")); });
        QTimer::singleShot(0, [&] { ranAfter = true; });
        QTRY_VERIFY(ranAfter);
        QCOMPARE(feedback.boxes.size(), size_t(1));
        QCOMPARE(feedback.boxes[0].caption, QStringLiteral("Ledgewin"));
        // The thrown message ends in "d", so the box text has also been through the full stop
        // rule.
        QCOMPARE(feedback.boxes[0].text, QStringLiteral("Rename to x failed."));
        QCOMPARE(feedback.boxes[0].icon, MessageIcon::Error);
    }
};

// Written out instead of QTEST_MAIN because the application object has to be a GuardedApplication,
// and it must exist before qExec runs tests that spin the event loop.
int main(int argc, char** argv) {
    GuardedApplication app(argc, argv);
    TestErrorBox t;
    return QTest::qExec(&t, argc, argv);
}
#include "test_error_box.moc"
