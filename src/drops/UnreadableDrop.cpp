// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "drops/UnreadableDrop.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

// Turns the MIME formats a drag offered into a sentence naming what failed to arrive, for a drop
// that decoded to nothing. Each helper tests for one kind of format, and the message is built from
// the kinds that matched.
bool offersText(const QStringList& formats) {
    // A prefix match, so a form with parameters such as "text/plain;charset=utf-8" counts as well.
    return std::any_of(formats.begin(), formats.end(),
                       [](const QString& f) { return f.startsWith(QLatin1String("text/plain")); });
}

bool offersList(const QStringList& formats) {
    return formats.contains(QLatin1String("text/uri-list"));
}

bool offersLink(const QStringList& formats) {
    return formats.contains(QLatin1String("text/x-moz-url")) ||
           formats.contains(QLatin1String("_NETSCAPE_URL"));
}

} // namespace

QString unreadableDropMessage(const QStringList& offeredFormats, const DropData& data) {
    if (!data.isEmpty())
        return {};
    // One entry is named as it is; with more, say text and link, the message says "data" instead
    // of listing them.
    QStringList kinds;
    if (offersText(offeredFormats))
        kinds.append(QCoreApplication::translate("UnreadableDrop", "text"));
    if (offersList(offeredFormats))
        kinds.append(QCoreApplication::translate("UnreadableDrop", "file list"));
    if (offersLink(offeredFormats))
        kinds.append(QCoreApplication::translate("UnreadableDrop", "link"));
    if (kinds.isEmpty())
        return {};
    // Qt cannot tell an empty answer from a transfer that failed: both read as no data.
    return QCoreApplication::translate("UnreadableDrop",
                                       "Nothing was dropped: the program the drag came from sent no %1")
        .arg(kinds.size() == 1 ? kinds.first() : QCoreApplication::translate("UnreadableDrop", "data"));
}
