// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// File names as the system gives them. On POSIX systems a name is a string of bytes that need not be
// valid UTF-8, and Qt's own conversion (QFile::encodeName/decodeName) turns each stray byte into U+FFFD
// and back into three other bytes: such a file can then be neither copied, opened, renamed nor trashed.
// Every name and path the program takes from the system or hands to it passes through these two
// functions instead, which are exact inverses: a byte that is not part of a UTF-8 character becomes a
// lone low surrogate (U+DC80..U+DCFF) in the string and that byte again on the way back. A valid name
// never holds a lone surrogate (UTF-8 cannot encode one), so the mapping cannot be confused with a name's
// own characters. Strings in this form are for the program's own use; what the user reads goes through
// shownName.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class QUrl;

namespace platform {

// The string form of a name or path the system gave. Needs no terminating NUL in native.
QString nameFromNative(QByteArrayView native);
// The bytes the system knows the name or path by: nativeName(nameFromNative(b)) == b for every b.
// A string not made by nameFromNative is encoded as UTF-8 (a stray surrogate of its own as U+FFFD).
QByteArray nativeName(const QString& name);

// The name for the user to read: each stray byte shows as U+FFFD. Keeps the length, one unit for one
// unit, so that a position in the shown name is the same position in the name.
QString shownName(const QString& name);

// The file:// URI of an absolute path, its bytes percent-encoded (what every URI reader decodes).
QByteArray fileUri(const QString& path);
// The local path a file URI names, its percent-encoded bytes decoded exactly; empty when the URI names
// no local file.
QString pathOfFileUri(const QUrl& url);

} // namespace platform
