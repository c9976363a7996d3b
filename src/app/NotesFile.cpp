// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "app/NotesFile.h"

#include "platform/AtomicFileUpdate.h"

#include <QFileInfo>
#include <QStringDecoder>
#include <chrono>

namespace NotesFile {

namespace {

// The text of UTF-8 bytes, or nothing when they are not UTF-8. A byte-order mark is kept as text, so
// that the file is written back as it was read; stateless, so that a character cut off at the end
// counts as an error instead of being held back for bytes that never come.
std::optional<QString> fromUtf8(const QByteArray& bytes) {
    QStringDecoder decoder(QStringConverter::Utf8,
                           QStringConverter::Flag::ConvertInitialBom | QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

} // namespace

Loaded load(const QString& path, qint64 maxBytes) {
    AtomicFileUpdate::Content content = AtomicFileUpdate::read(path, maxBytes);
    switch (content.state) {
    case AtomicFileUpdate::State::Missing:
        return {};
    case AtomicFileUpdate::State::Unusable:
    case AtomicFileUpdate::State::Unreadable:
        return {Loaded::State::Unreadable, {}, content.reason, {}};
    case AtomicFileUpdate::State::Readable:
        break;
    }
    if (auto text = fromUtf8(content.text))
        return {Loaded::State::Read, std::move(*text), {}, {}};
    QString text = QString::fromLatin1(content.text);
    return {Loaded::State::Read, std::move(text), {}, std::move(content.text)};
}

Saved save(const QString& path, const QString& text, qint64 maxBytes) {
    // Every UTF-16 unit takes at least one byte: a text this long is too large without encoding it.
    if (text.size() > maxBytes)
        return Saved::TooLarge;
    const QByteArray bytes = text.toUtf8();
    if (bytes.size() > maxBytes)
        return Saved::TooLarge;
    using namespace std::chrono_literals;
    return AtomicFileUpdate::replace(path, bytes, 2000ms) ? Saved::Done : Saved::Refused;
}

std::optional<QString> backUp(const QString& path, const QByteArray& bytes) {
    for (int n = 1; n <= 99; ++n) {
        const QString name =
            n == 1 ? path + QStringLiteral(".orig") : path + QStringLiteral(".orig.%1").arg(n);
        if (AtomicFileUpdate::createNew(name, bytes))
            return name;
        const QFileInfo taken(name);
        if (!taken.exists() && !taken.isSymLink())
            return std::nullopt; // the name is free and still no file could be made: the folder refuses
        // A start before this one that was not followed by a save made this backup already.
        const AtomicFileUpdate::Content there = AtomicFileUpdate::read(name, bytes.size());
        if (there.state == AtomicFileUpdate::State::Readable && there.text == bytes)
            return name;
    }
    return std::nullopt;
}

} // namespace NotesFile
