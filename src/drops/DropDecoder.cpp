// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "drops/DropDecoder.h"

#include "copying/CopyRequest.h"
#include "drops/DropPayload.h"
#include "platform/NativeName.h"
#include "textbox/LineEnds.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QMimeDatabase>
#include <QSet>
#include <QStringDecoder>
#include <QUrl>

#include <algorithm>

namespace {

const QString kUriList = QStringLiteral("text/uri-list");
const QString kTextPlain = QStringLiteral("text/plain");
const QString kTextPlainUtf8 = QStringLiteral("text/plain;charset=utf-8");
// Browsers offer a link in these forms; x-moz-url is UTF-16 "address\ntitle", _NETSCAPE_URL the same
// in 8 bits.
const QString kMozUrl = QStringLiteral("text/x-moz-url");
const QString kNetscapeUrl = QStringLiteral("_NETSCAPE_URL");

// A web page's picture: Chromium sends the file's own bytes as octet-stream (its name is the
// address's), Firefox the picture as PNG.
const QString kOctetStream = QStringLiteral("application/octet-stream");
const QString kImagePrefix = QStringLiteral("image/");

constexpr qint64 kLinkFileReadLimit = 64 * 1024;
// A file list longer than this (some 4,000 files) is not followed by its text.
constexpr qsizetype kListWithTextBytes = 256 * 1024;

// text/uri-list: one URL a line, lines ending in CR LF (some sources send bare LF), '#' starts a
// comment line. Paths with line breaks arrive percent-encoded, so splitting on LF is safe here.
QList<QUrl> parseUriList(const QByteArray& data) {
    QList<QUrl> urls;
    for (QByteArray line : data.split('\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QUrl url = QUrl::fromEncoded(line);
        if (url.isValid())
            urls.append(url);
    }
    return urls;
}

QString firstLine(const QString& text) {
    const qsizetype end = text.indexOf(QLatin1Char('\n'));
    return (end < 0 ? text : text.first(end)).trimmed();
}

QString decodeMozUrl(const QByteArray& data) {
    // Firefox writes host-order UTF-16 without a byte-order mark; the decoder honours one when present.
    QStringDecoder decoder(QStringDecoder::Utf16);
    QString text = decoder.decode(data);
    text.remove(QChar::Null);
    return firstLine(text);
}

// "://" after the text's first character. A search for the colon alone is the platform's fast one; the
// three-character search took 150 ms over a text of 100 MB.
bool hasSchemeMarkAfterStart(QStringView text) {
    for (qsizetype at = text.indexOf(u':', 1); at >= 0; at = text.indexOf(u':', at + 1)) {
        if (text.sliced(at + 1).startsWith(u"//"))
            return true;
    }
    return false;
}

bool isWebLink(const QUrl& url) {
    return !url.isLocalFile() && !url.scheme().isEmpty();
}

// Text that does nothing but list the dropped files (as paths or file URLs) is how Qt and the file
// managers label a file drag; it is not text the user meant to drop.
bool onlyRepeatsFiles(const QString& text, const QStringList& files, const QList<QUrl>& fileUrls) {
    if (files.isEmpty())
        return false;
    QStringList urlForms;
    QStringList encodedForms;
    // Text is UTF-8: a path that is not shows its stray bytes as U+FFFD there.
    QStringList shownForms;
    for (const QString& path : files)
        shownForms.append(platform::shownName(path));
    for (const QUrl& url : fileUrls) {
        urlForms.append(url.toString());
        encodedForms.append(QString::fromUtf8(url.toEncoded()));
    }
    // The whole list first, joined as the sources join it (one a line; Nautilus by blanks): a path may
    // itself hold a line break or a blank.
    // The end is compared with its last line breaks cut off, and once more without trailing blanks
    // (a source may end the list with one), so a name that ends in a blank still matches.
    QString whole = normalisedLineEnds(text);
    while (whole.endsWith(QLatin1Char('\n')))
        whole.chop(1);
    QString unpadded = whole;
    while (unpadded.endsWith(QLatin1Char(' ')) || unpadded.endsWith(QLatin1Char('\t')))
        unpadded.chop(1);
    for (const QStringList* forms :
         std::initializer_list<const QStringList*>{&files, &shownForms, &urlForms, &encodedForms}) {
        for (const QChar separator : {QLatin1Char('\n'), QLatin1Char(' '), QLatin1Char('\t')}) {
            const QString joined = forms->join(separator);
            if (whole == joined || unpadded == joined)
                return true;
        }
    }
    // Otherwise line by line, in any order and form.
    QSet<QString> known(files.begin(), files.end());
    known.unite(QSet<QString>(urlForms.begin(), urlForms.end()));
    known.unite(QSet<QString>(encodedForms.begin(), encodedForms.end()));
    known.unite(QSet<QString>(shownForms.begin(), shownForms.end()));
    bool sawLine = false;
    for (QString line : text.split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        if (!known.contains(line))
            return false;
        sawLine = true;
    }
    return sawLine;
}

// The plain text the drag carries. QMimeData::text() falls back to the URL list when there is no
// text; that is no text of the drop.
QString plainText(const QMimeData& mime) {
    if (mime.hasFormat(kTextPlain))
        return mime.text();
    if (mime.hasFormat(kTextPlainUtf8))
        return QString::fromUtf8(mime.data(kTextPlainUtf8));
    return {};
}

// A key=value line of an INI-style file: trimmed key (case kept) and value, or no key.
struct IniLine {
    QString section; // set for "[section]" lines
    QString key;
    QString value;
};

IniLine parseIniLine(QString line) {
    IniLine out;
    line = line.trimmed();
    if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
        out.section = line.mid(1, line.size() - 2).trimmed();
        return out;
    }
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq > 0) {
        out.key = line.first(eq).trimmed();
        out.value = line.sliced(eq + 1).trimmed();
    }
    return out;
}

QString internetShortcutAddress(const QString& content) {
    QString section;
    for (const QString& raw : content.split(QLatin1Char('\n'))) {
        const IniLine line = parseIniLine(raw);
        if (!line.section.isEmpty())
            section = line.section;
        else if (section.compare(QLatin1String("InternetShortcut"), Qt::CaseInsensitive) == 0 &&
                 line.key.compare(QLatin1String("URL"), Qt::CaseInsensitive) == 0)
            return line.value;
    }
    return {};
}

QString desktopLinkAddress(const QString& content) {
    QString section;
    bool isLink = false;
    QString url;
    for (const QString& raw : content.split(QLatin1Char('\n'))) {
        const IniLine line = parseIniLine(raw);
        if (!line.section.isEmpty()) {
            section = line.section;
            continue;
        }
        if (section != QLatin1String("Desktop Entry"))
            continue;
        if (line.key == QLatin1String("Type"))
            isLink = line.value == QLatin1String("Link");
        // KDE writes "URL[$e]" when the value may hold environment variables.
        else if (line.key == QLatin1String("URL") || line.key == QLatin1String("URL[$e]"))
            url = line.value;
    }
    return isLink ? url : QString();
}

// The format that carries a web picture's content: the source's own bytes first, then a picture form.
QString pictureFormat(const QMimeData& mime) {
    if (mime.hasFormat(kOctetStream))
        return kOctetStream;
    for (const QString& format : mime.formats()) {
        if (format.startsWith(kImagePrefix))
            return format;
    }
    return {};
}

} // namespace

QString droppedDataName(const QString& address, const QString& format) {
    QString name = QUrl(address).fileName();
    const bool picture = format.startsWith(kImagePrefix);
    if (!isStoreFileName(name) || name.startsWith(QLatin1Char('.')))
        name = picture ? QStringLiteral("image") : QStringLiteral("download");
    if (picture) {
        const QMimeType type = QMimeDatabase().mimeTypeForName(format);
        const QString suffix = QFileInfo(name).suffix().toLower();
        if (type.isValid() && !type.preferredSuffix().isEmpty() && !type.suffixes().contains(suffix))
            name += QLatin1Char('.') + type.preferredSuffix();
    }
    return name;
}

QByteArray readLinkFilePrefix(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.read(kLinkFileReadLimit);
}

QString linkFileAddress(const QString& path, const QByteArray& content) {
    const QString suffix = QFileInfo(path).suffix();
    const QString text = QString::fromUtf8(content);
    if (suffix.compare(QLatin1String("url"), Qt::CaseInsensitive) == 0)
        return internetShortcutAddress(text);
    if (suffix == QLatin1String("desktop"))
        return desktopLinkAddress(text);
    return {};
}

bool canDecodeDrop(const QMimeData& mime) {
    return mime.hasFormat(kTextPlain) || mime.hasFormat(kTextPlainUtf8) || mime.hasUrls() ||
           mime.hasFormat(kUriList) || mime.hasFormat(kMozUrl) || mime.hasFormat(kNetscapeUrl) ||
           mime.hasFormat(QStringLiteral("XdndDirectSave0")); // the source writes the file itself
}

bool bringsSomethingToStore(const QMimeData& mime) {
    QList<QUrl> urls = parseUriList(mime.data(kUriList));
    if (urls.isEmpty())
        urls = mime.urls();
    const bool webLink = std::any_of(urls.begin(), urls.end(), isWebLink) || mime.hasFormat(kMozUrl) ||
                         mime.hasFormat(kNetscapeUrl);
    return std::any_of(urls.begin(), urls.end(), [](const QUrl& url) { return url.isLocalFile(); }) ||
           (webLink && !pictureFormat(mime).isEmpty());
}

DropData decodeDrop(const QMimeData& mime, const DropFileReader& readFile) {
    DropData drop;

    QList<QUrl> urls = parseUriList(mime.data(kUriList));
    if (urls.isEmpty())
        urls = mime.urls();

    QList<QUrl> fileUrls;
    QString webLink;
    for (const QUrl& url : urls) {
        if (url.isLocalFile()) {
            drop.files.append(platform::pathOfFileUri(url));
            fileUrls.append(url);
        } else if (webLink.isEmpty() && isWebLink(url)) {
            webLink = url.toString();
        }
    }

    const QString text = plainText(mime);
    if (!onlyRepeatsFiles(text, drop.files, fileUrls))
        drop.text = text;

    if (webLink.isEmpty() && mime.hasFormat(kMozUrl))
        webLink = decodeMozUrl(mime.data(kMozUrl));
    if (webLink.isEmpty() && mime.hasFormat(kNetscapeUrl))
        webLink = firstLine(QString::fromUtf8(mime.data(kNetscapeUrl)));

    drop.url = webLink;
    // A picture from a web page has no local file: its content is what there is to store.
    if (drop.files.isEmpty() && !webLink.isEmpty()) {
        const QString format = pictureFormat(mime);
        if (!format.isEmpty()) {
            const QByteArray bytes = mime.data(format);
            if (!bytes.isEmpty())
                drop.data = DroppedData{droppedDataName(webLink, format), bytes};
        }
    }
    if (drop.url.isEmpty()) {
        for (const QString& path : drop.files) {
            const QString suffix = QFileInfo(path).suffix();
            if (suffix.compare(QLatin1String("url"), Qt::CaseInsensitive) != 0 &&
                suffix != QLatin1String("desktop"))
                continue;
            drop.url = linkFileAddress(path, readFile(path));
            if (!drop.url.isEmpty())
                break;
        }
    }
    if (drop.url.isEmpty() && hasSchemeMarkAfterStart(drop.text))
        drop.url = drop.text;
    return drop;
}

std::shared_ptr<DropPayload> readDropPayload(const QMimeData& mime) {
    auto payload = std::make_shared<DropPayload>();
    for (const QString& format : {kUriList, kMozUrl, kNetscapeUrl}) {
        if (mime.hasFormat(format))
            payload->setBytes(format, mime.data(format));
    }
    // As plainText reads it: the platform turns the text forms it was offered into a string. Beside a
    // long file list the text is that list once more (Qt's sources and the file managers label a file
    // drag so), and reading it would cost the GUI thread as long again: the source converts it while
    // the platform waits, 80 ms for 100,000 files.
    if (mime.hasFormat(kTextPlain) && payload->data(kUriList).size() <= kListWithTextBytes) {
        payload->setPlainText(mime.text());
    } else if (mime.hasFormat(kTextPlainUtf8)) {
        // Only where the text is not read: it is the same text, and each form is a transfer of its
        // own from the source (GTK offers both; 100 MB kept the GUI thread 0.24 s longer).
        payload->setBytes(kTextPlainUtf8, mime.data(kTextPlainUtf8));
    }
    // A web picture's content, read only when the drag offers it (file managers never do).
    const QString picture = pictureFormat(mime);
    if (!picture.isEmpty())
        payload->setBytes(picture, mime.data(picture));
    // The platform may offer the URLs in another form only (a browser's link list).
    if (payload->data(kUriList).isEmpty() && mime.hasUrls()) {
        const QList<QUrl> urls = mime.urls();
        QByteArray list;
        for (const QUrl& url : urls)
            list += url.toEncoded() + "\r\n";
        if (!list.isEmpty())
            payload->setBytes(kUriList, list);
    }
    return payload;
}
