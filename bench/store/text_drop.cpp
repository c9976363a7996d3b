// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// A drop of 10 MB of text on the text box: the GUI time from the drop to the box drawn again, the
// event loop's longest stall, and the resident memory the box keeps for it, as a multiple of the text's
// size. Two shapes: many short lines, and one line. Floor: decoding the dragged bytes into a string, the
// least any drop does; for memory, the text held once as UTF-16.
//
// Usage: text_drop [RUNS]

#include "BenchSupport.h"
#include "drops/DropDecoder.h"
#include "drops/DropHandler.h"
#include "textbox/TextDocument.h"
#include "textbox/TextView.h"

#include <QApplication>
#include <QMimeData>

#include <malloc.h>

namespace {

constexpr qsizetype kTextBytes = 10 * 1000 * 1000;

QByteArray makeText(bool oneLine) {
    const QByteArray phrase = oneLine ? QByteArray("The quick brown fox jumps over the lazy dog. ")
                                      : QByteArray("The quick brown fox jumps over the lazy dog.\n");
    QByteArray text;
    text.reserve(kTextBytes + phrase.size());
    while (text.size() < kTextBytes)
        text += phrase;
    return text;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const int runs = app.arguments().size() > 1 ? app.arguments()[1].toInt() : 3;
    if (runs <= 0)
        return 1;
    out << "# text_drop: " << kTextBytes << " bytes, " << runs << " runs, load average "
        << bench::loadAverage() << "\n";

    bool met = true;
    for (const bool oneLine : {false, true}) {
        const QByteArray bytes = makeText(oneLine);
        const QString shape =
            oneLine ? QStringLiteral("one line") : QStringLiteral("%1 lines").arg(bytes.count('\n'));
        bench::Figures time{QStringLiteral("10 MB text drop, %1: GUI time").arg(shape), QStringLiteral("ms")};
        time.target = 500;
        bench::Figures stall{QStringLiteral("10 MB text drop, %1: longest stall").arg(shape),
                             QStringLiteral("ms")};
        stall.target = 500;
        bench::Figures memory{QStringLiteral("10 MB text drop, %1: memory kept").arg(shape),
                              QStringLiteral("x text")};
        memory.floor = 2;
        memory.target = 5;
        std::vector<double> floors;
        for (int run = 0; run < runs; ++run) {
            QMimeData mime;
            mime.setData(QStringLiteral("text/plain;charset=utf-8"), bytes);
            {
                QElapsedTimer clock;
                clock.start();
                const QString decoded =
                    QString::fromUtf8(mime.data(QStringLiteral("text/plain;charset=utf-8")));
                floors.push_back(decoded.size() == 0 ? -1 : double(clock.nsecsElapsed()) / 1e6);
            }
            TextView box;
            QString fileListBuffer;
            QString urlBuffer;
            box.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            box.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            box.setPlainText(QStringLiteral("Your text box"));
            box.resize(600, 95);
            box.show();
            QCoreApplication::processEvents();
            malloc_trim(0);
            const qint64 before = bench::residentBytes();

            bench::StallWatch watch;
            QElapsedTimer clock;
            clock.start();
            {
                // The decoded drop goes when the drop is handled, as in the bar.
                const DropData drop = decodeDrop(mime);
                applyDropOutcome(dropOutcome(drop.text, drop.files, drop.url, QString()), box, fileListBuffer,
                                 urlBuffer);
            }
            box.repaint();
            QCoreApplication::processEvents();
            const double ms = double(clock.nsecsElapsed()) / 1e6;
            // The drop must have reached the box, or nothing was measured.
            const bool arrived = box.document()->size() > kTextBytes;
            time.runs.push_back(arrived ? ms : -1);
            stall.runs.push_back(arrived ? watch.longestMs() : -1);
            malloc_trim(0);
            const qint64 after = bench::residentBytes();
            memory.runs.push_back(
                before < 0 || after <= before ? -1 : double(after - before) / double(bytes.size()));
        }
        std::sort(floors.begin(), floors.end());
        time.floor = floors[floors.size() / 2];
        for (const bench::Figures* f : {&time, &stall, &memory})
            met = bench::report(out, *f) && met;
    }
    out.flush();
    return met ? 0 : 2;
}
