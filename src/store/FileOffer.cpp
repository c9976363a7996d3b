/*
 * Builds the forms in one pass over the paths, so they share one order, then stores them in a
 * QMimeData.
 */
#include "store/FileOffer.h"

#include <QMimeData>
#include <QUrl>

QList<MimePayload> fileOfferPayloads(const QStringList& paths, FileOfferUse use) {
    if (paths.isEmpty())
        return {};
    QByteArray uriList;
    QByteArray copiedFiles("copy");
    QStringList text;
    for (const QString& path : paths) {
        // Percent-encoded UTF-8: blanks, '#', '%' and non-ASCII names survive every reader.
        const QByteArray uri = QUrl::fromLocalFile(path).toEncoded();
        uriList += uri + "\r\n"; // the list's lines end in CR LF
        copiedFiles += '\n' + uri;
        text << path;
    }
    QList<MimePayload> payloads{{QStringLiteral("text/uri-list"), uriList}};
    if (use == FileOfferUse::Clipboard)
        payloads.append({QStringLiteral("x-special/gnome-copied-files"), copiedFiles});
    payloads.append({QStringLiteral("text/plain"), text.join(QLatin1Char('\n')).toUtf8()});
    return payloads;
}

// No paths still give an object, one without formats, and never null.
QMimeData* createFileOffer(const QStringList& paths, FileOfferUse use) {
    auto* mime = new QMimeData;
    for (const MimePayload& payload : fileOfferPayloads(paths, use))
        mime->setData(payload.format, payload.data);
    return mime;
}
