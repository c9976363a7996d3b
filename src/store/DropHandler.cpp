#include "store/DropHandler.h"

#include "store/StoreCopier.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

namespace {

const QString kCr = QStringLiteral("\r");
const QString kLf = QStringLiteral("\n");
const QString kCrLf = QStringLiteral("\r\n");

// Text from other platforms' sources ends its lines in CR LF or CR; the text box would show a CR as a
// stray character, so every kind of line break becomes one line break.
QString normalisedLineBreaks(const QString& text) {
    if (!text.contains(QLatin1Char('\r')))
        return text; // shared, not copied
    return QString(text).replace(kCrLf, kLf).replace(kCr, kLf);
}

} // namespace

QString droppedFileName(const QString& path) {
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? path : path.sliced(slash + 1);
}

DropOutcome dropOutcome(const QString& text, const QStringList& files, const QString& url,
                        const QString& tempDir) {
    DropOutcome out;
    out.line = normalisedLineBreaks(text);
    out.fileListLines = files;
    // Every dropped file is copied on its own, straight from the list: joining the list into one path
    // would make a drop of several files copy nothing, and splitting a buffer back into lines would
    // break a path that holds a line break.
    for (const QString& source : files) {
        const QString name = droppedFileName(source);
        if (isStoreFileName(name))
            out.copies.append(CopyRequest{source, tempDir, name});
    }
    out.urlBuffer = url;
    return out;
}

void applyDropOutcome(const DropOutcome& outcome, QPlainTextEdit& textBox, QString& fileListBuffer,
                      QString& urlBuffer, StoreCopier& copier) {
    // Add a line the way a list of lines does: an empty box gets it as its first line. Inserted as
    // plain text, so dropped markup is shown, not interpreted; in one edit, so that the box lays out
    // and tells its listeners once however many lines the text has.
    QTextCursor cursor(textBox.document());
    cursor.movePosition(QTextCursor::End);
    cursor.beginEditBlock();
    if (!textBox.document()->isEmpty())
        cursor.insertBlock();
    cursor.insertText(outcome.line);
    cursor.endEditBlock();

    fileListBuffer = outcome.fileListLines.join(QLatin1Char('\n'));
    copier.enqueue(outcome.copies);

    urlBuffer = outcome.urlBuffer;
}
