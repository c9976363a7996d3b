// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// Files and folders that tests make and read back. Every helper reports a failure in its result
// rather than stopping the test, so the caller says with QVERIFY what it needs; a file that cannot be
// read reads as kNoFile, which equals no content a test writes, not even an empty one.

#include <QByteArray>
#include <QString>
#include <QStringList>

inline const QByteArray kNoFile = QByteArrayLiteral("<no file>");

// Writes DATA to PATH (made, or emptied first). True when all of it was written. The folder must
// exist: a test about a missing folder must not have it made behind its back.
bool writeFile(const QString& path, const QByteArray& data = QByteArrayLiteral("x"));

// PATH's content, or kNoFile when it cannot be read.
QByteArray readFile(const QString& path);

// Makes each of RELATIVE (a path below ROOT, with the folders on the way). True when all exist.
bool makeFolders(const QString& root, const QStringList& relative);

// Every entry of a folder by name, hidden ones included, so that a leftover temporary file shows.
QStringList folderEntries(const QString& folder);

// The text a symbolic link holds, as it was written; "<not a link>" for anything else.
QByteArray linkText(const QString& path);

// The permission, set-id and sticky bits of the entry itself (a link is not followed); 0xFFFFFFFF when
// there is no entry.
unsigned modeOf(const QString& path);

// Whether taking a folder's permissions away keeps this process out of it: not for the superuser, and
// not on Windows, where Qt's permissions are the read-only attribute, which folders ignore.
bool folderPermissionsBind();

// Whether a file name may hold control characters such as a newline: not on Windows.
bool namesMayHoldControlCharacters();

// Whether this system has the entries makeSpecialEntry makes: symbolic links, named pipes and device
// files (not Windows, where Qt's links are shortcut files).
bool specialEntriesExist();

// Makes at PATH an entry of KIND: "link" (a symbolic link to TARGET), "dangling" (the same, TARGET
// missing), "loop" (a link to itself), "fifo" (a named pipe) or "device" (a link to /dev/zero). False
// when it could not be made, always where specialEntriesExist() is false.
bool makeSpecialEntry(const QString& kind, const QString& path, const QString& target);

// Makes LINK a second name of the file EXISTING (a hard link). True when it was made.
bool makeHardLink(const QString& existing, const QString& link);

// Whether the tests run under Wine, whose limits some tests name when they skip a check.
bool runsUnderWine();
