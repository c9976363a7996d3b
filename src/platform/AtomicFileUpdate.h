// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// Replaces a file's content so that a crash at any instant leaves either the old or the new file, and
// so that running copies of the program that update the same file take turns.
//
// The turn is an advisory lock on a lock file beside the file ("<file>.lock", created on first use and
// left in place: removing it would let two writers lock two different files). The new content goes to a
// temporary file in the same folder ("<file>.tmp.XXXXXX"), is flushed to the disk and renamed over the
// file, which keeps the old file's permissions (and owner, where the system lets us). Temporary files
// that a killed writer left behind are removed by the next writer, under the lock.
//
// Only a regular file is read or replaced, and a read never takes more than its caller's bound: a file
// that is a device, a pipe or far larger than its kind ever is stays as it is. A file that is a
// symbolic link is read and replaced where the link points, and stays a link; a link that leads
// nowhere is a missing file, created where it points. Every file created here by name (the lock, the
// temporary, a new file) is opened without following a symbolic link.
//
// This is the system-specific half of the settings store and the notes file; each system has its own
// body of these functions (posix/).

#include <QByteArray>
#include <QString>
#include <chrono>
#include <functional>
#include <optional>

namespace AtomicFileUpdate {

// The settings file's bound: far above any real settings file.
constexpr qint64 MaxFileSize = 1024 * 1024;

// What tells one version of a file from another without reading it.
struct Stamp {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = -1;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;
    bool operator==(const Stamp&) const = default;
};

enum class State {
    Missing,    // no such file
    Readable,   // a regular file within the bound: text holds it
    Unusable,   // a device, a pipe, a folder, or larger than the bound: left alone
    Unreadable, // it exists, but the system refuses to open or read it
};

struct Content {
    State state = State::Missing;
    QByteArray text;
    Stamp stamp;
    QString reason; // why, when Unusable or Unreadable ("it is a folder", the system's message)
};

// The file's stamp (following a symbolic link), or nothing when there is no file.
std::optional<Stamp> stamp(const QString& path);

// The file's content; never reads more than maxSize + 1 bytes and never blocks on a pipe.
Content read(const QString& path, qint64 maxSize = MaxFileSize);

// Under the lock, reads the current content (nothing when the file is missing), asks `change` for the
// new content and puts it in place. Returns false, leaving the file as it was, when the system refuses
// any step: no lock within `lockTimeout`, the file or the folder is not writable, the disk is full, the
// lock file is a symbolic link; or when the file is unusable for MaxFileSize (see State).
bool update(const QString& path, const std::function<QByteArray(const std::optional<QByteArray>&)>& change,
            std::chrono::milliseconds lockTimeout);

// Under the lock, puts `content` in place of the file's whatever either's size; the old content is not
// read. Returns false, leaving the file as it was, when the system refuses any step (as for update) or
// the file is there but is not a regular file.
bool replace(const QString& path, const QByteArray& content, std::chrono::milliseconds lockTimeout);

// Creates `path` with `content`, flushed to the disk, never over anything already there (a link
// included). Returns false, leaving no file behind, when that cannot be done.
bool createNew(const QString& path, const QByteArray& content);

} // namespace AtomicFileUpdate
