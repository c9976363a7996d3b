// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "drops/DropHandler.h"

#include "textbox/LineEnds.h"

#include "textbox/TextDocument.h"
#include "textbox/TextView.h"

QString droppedFileName(const QString& path) {
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? path : path.sliced(slash + 1);
}

DropOutcome dropOutcome(const QString& text, const QStringList& files, const QString& url,
                        const QString& tempDir, const DroppedData& data) {
    DropOutcome out;
    // GTK sources end lines in CR LF, some in a lone CR; the text box would show a CR as a stray
    // character.
    out.line = normalisedLineEnds(text);
    out.fileListLines = files;
    // Every dropped file is copied on its own, straight from the list: joining the list into one path
    // would make a drop of several files copy nothing, and splitting a buffer back into lines would
    // break a path that holds a line break.
    for (const QString& source : files) {
        const QString name = droppedFileName(source);
        if (isStoreFileName(name))
            out.copies.append(CopyRequest{source, tempDir, name});
    }
    if (!data.isEmpty() && isStoreFileName(data.name))
        out.copies.append(
            CopyRequest{QString(), tempDir, data.name, CopyRequest::WhenTaken::TrashOlder, data.bytes});
    out.urlBuffer = url;
    return out;
}

void applyDropOutcome(const DropOutcome& outcome, TextView& textBox, QString& fileListBuffer,
                      QString& urlBuffer) {
    // Add a line the way a list of lines does: an empty box gets it as its first line. Plain text, so
    // dropped markup is shown, not interpreted; one edit (one undo step), so that the box tells its
    // listeners once however many lines the text has.
    textBox.appendLine(outcome.line);

    fileListBuffer = outcome.fileListLines.join(QLatin1Char('\n'));

    urlBuffer = outcome.urlBuffer;
}
