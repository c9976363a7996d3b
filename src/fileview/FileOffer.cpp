// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "fileview/FileOffer.h"

#include "platform/NativeName.h"

#include <QMimeData>

QList<MimePayload> fileOfferPayloads(const QStringList& paths, FileOfferUse use) {
    if (paths.isEmpty())
        return {};
    QByteArray uriList;
    QByteArray copiedFiles("copy");
    QStringList text;
    for (const QString& path : paths) {
        // The name's bytes percent-encoded: blanks, '#', '%', non-ASCII names and names that are not
        // UTF-8 survive every reader.
        const QByteArray uri = platform::fileUri(path);
        uriList += uri + "\r\n"; // the list's lines end in CR LF
        copiedFiles += '\n' + uri;
        text << platform::shownName(path); // text for people: stray bytes shown as U+FFFD
    }
    QList<MimePayload> payloads{{QStringLiteral("text/uri-list"), uriList}};
    if (use == FileOfferUse::Clipboard) {
        payloads.append({QStringLiteral("x-special/gnome-copied-files"), copiedFiles});
        payloads.append({QStringLiteral("x-special/mate-copied-files"), copiedFiles}); // Caja's own
    }
    payloads.append({QStringLiteral("text/plain"), text.join(QLatin1Char('\n')).toUtf8()});
    return payloads;
}

QMimeData* createFileOffer(const QStringList& paths, FileOfferUse use) {
    auto* mime = new QMimeData;
    for (const MimePayload& payload : fileOfferPayloads(paths, use))
        mime->setData(payload.format, payload.data);
    return mime;
}
