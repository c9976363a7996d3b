// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class DropPayload;
class QMimeData;

// The content of a picture dragged from a web page, which has no file of its own to copy.
struct DroppedData final {
    QString name;     // a store name made from the address's file name
    QByteArray bytes; // the data as the source sent it
    bool isEmpty() const { return bytes.isEmpty(); }
    friend bool operator==(const DroppedData&, const DroppedData&) = default;
};

// The three values a drop delivers, and the data of a web picture. Any of them may be empty.
struct DropData final {
    QString text;      // plain text the drag carries (not counting a mere repeat of the dropped files)
    QStringList files; // local paths of the dropped files and folders, in the source's order
    QString url;       // address of a link in the drag, or empty
    DroppedData data;  // a web picture's content, when the drag carries no local file

    bool isEmpty() const { return text.isEmpty() && files.isEmpty() && url.isEmpty() && data.isEmpty(); }
    friend bool operator==(const DropData&, const DropData&) = default;
};

// Reads (the start of) a dropped file so that link files can give up their address. Injected so that
// decoding can run over fixed payloads without touching the disk.
using DropFileReader = std::function<QByteArray(const QString& path)>;

// Reads at most a small prefix of a regular file; anything else gives an empty array.
QByteArray readLinkFilePrefix(const QString& path);

// True when the drag offers at least one form the decoder can read, or the source offers to write the
// file itself (XDND direct save): a drag that offers none is refused
// before it is dropped.
bool canDecodeDrop(const QMimeData& mime);

// True when the drag brings local files or a web picture's data: something for the store, not text.
bool bringsSomethingToStore(const QMimeData& mime);

// A plain copy of what the decoder reads of the dragged data, read now (on the GUI thread, while the drop
// lasts: an X11 drop's data is fetched from its source when asked for), so that it can be decoded
// anywhere later.
std::shared_ptr<DropPayload> readDropPayload(const QMimeData& mime);

// Turns the dragged data into the three values.
DropData decodeDrop(const QMimeData& mime, const DropFileReader& readFile = readLinkFilePrefix);

// The store name for data fetched from `address` in `format`: the address's file name, with the
// format's usual extension added when the name has none of that format's; "download" (or "image")
// when the address gives no usable name.
QString droppedDataName(const QString& address, const QString& format);

// The address stored in an internet-shortcut file (".url", "URL=" in [InternetShortcut]) or in a
// desktop-entry link ("Type=Link", "URL="); empty when the content is neither.
QString linkFileAddress(const QString& path, const QByteArray& content);
