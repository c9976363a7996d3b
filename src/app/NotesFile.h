// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// The file that keeps the scratch pad's text: read whole, replaced whole and atomically, so a kill at any
// instant leaves the old or the new text.
//
// The notes are the user's writing: they are kept whatever their size up to kMaxBytes, far above any
// drop or paste, and a text over that is refused, never cut. Only a regular file is read, without
// waiting on it and never past the bound; a pipe, a device or a folder there is left alone. The file is
// UTF-8; one that is not is read byte for byte as Latin-1, so that no byte is replaced, and the caller
// keeps its bytes in a backup (backUp) before the text is saved as UTF-8. A notes file that is a
// symbolic link is read and written where it points and stays a link; a link that leads nowhere is no
// notes file yet, and the first save creates the file where it points.

#include <QByteArray>
#include <QString>
#include <optional>

namespace NotesFile {

constexpr qint64 kMaxBytes = qint64(256) * 1024 * 1024;

struct Loaded {
    enum class State { Missing, Read, Unreadable };
    State state = State::Missing;
    QString text;       // the notes when Read
    QString reason;     // why not, when Unreadable
    QByteArray notUtf8; // when Read from a file that is not UTF-8: its bytes, as they are
};

// What is at `path`; a file larger than maxBytes is Unreadable.
Loaded load(const QString& path, qint64 maxBytes = kMaxBytes);

enum class Saved { Done, TooLarge, Refused };

// Puts `text`, as UTF-8, in place of the file's content (temporary file + rename): Done; TooLarge, the
// file untouched, when that is more than maxBytes; Refused when the system refuses a step.
Saved save(const QString& path, const QString& text, qint64 maxBytes = kMaxBytes);

// Keeps `bytes` (a notes file's own) in a new file beside `path` ("<path>.orig", or ".orig.2" and on
// when that name holds other bytes; one that holds the same bytes is kept as it is) and returns its path;
// nothing when no such file could be made.
std::optional<QString> backUp(const QString& path, const QByteArray& bytes);

} // namespace NotesFile
