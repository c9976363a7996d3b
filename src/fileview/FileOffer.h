// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// The forms in which stored files are offered to other programs, by a drag out of the file view and by
// Copy to the clipboard: a URI list (what every file manager and browser reads), the paths as plain text
// (for text fields), and on the clipboard also GNOME's copied-files list marked as a copy, and the same
// list under MATE's name (GTK file managers read only that one for Paste, Caja only MATE's; the mark
// keeps them from moving the stored files).

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class QMimeData;

enum class FileOfferUse { Drag, Clipboard };

struct MimePayload final {
    QString format;
    QByteArray data;
    friend bool operator==(const MimePayload&, const MimePayload&) = default;
};

// The payloads for the local files at the absolute paths, in the order given. No paths, no payloads.
QList<MimePayload> fileOfferPayloads(const QStringList& paths, FileOfferUse use);

// Those payloads in a new QMimeData, for QDrag or the clipboard, which take ownership.
QMimeData* createFileOffer(const QStringList& paths, FileOfferUse use);
