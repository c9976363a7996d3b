#pragma once
// Replaces a small file's content so that a crash at any instant leaves either the old or the new file,
// and so that running copies of the program that update the same file take turns.
//
// The turn is an advisory lock on a lock file beside the file ("<file>.lock", created on first use and
// left in place: removing it would let two writers lock two different files). The new content goes to a
// temporary file in the same folder ("<file>.tmp.XXXXXX"), is flushed to the disk and renamed over the
// file, which keeps the old file's permissions (and owner, where the system lets us). Temporary files
// that a killed writer left behind are removed by the next writer, under the lock.
//
// Only a regular file of at most MaxFileSize bytes is read or replaced: a settings file that is a device,
// a pipe or far larger than any real settings file is left as it is. Every file created here by name (the
// lock, the temporary) is opened without following a symbolic link.
//
// This is the system-specific half of the settings store; a port implements these functions.

#include <QByteArray>
#include <QString>
#include <chrono>
#include <functional>
#include <optional>

namespace AtomicFileUpdate {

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
    Missing,  // no such file (or it cannot be opened)
    Readable, // a regular file within the bound: text holds it
    Unusable, // a device, a pipe, a folder, or larger than MaxFileSize: left alone
};

struct Content {
    State state = State::Missing;
    QByteArray text;
    Stamp stamp;
};

// The file's stamp (following a symbolic link), or nothing when there is no file.
std::optional<Stamp> stamp(const QString& path);

// The file's content; never reads more than MaxFileSize + 1 bytes and never blocks on a pipe.
Content read(const QString& path);

// Under the lock, reads the current content (nothing when the file is missing), asks `change` for the
// new content and puts it in place. Returns false, leaving the file as it was, when the system refuses
// any step: no lock within `lockTimeout`, the file or the folder is not writable, the disk is full, the
// lock file is a symbolic link; or when the file is unusable (see State).
bool update(const QString& path, const std::function<QByteArray(const std::optional<QByteArray>&)>& change,
            std::chrono::milliseconds lockTimeout);

} // namespace AtomicFileUpdate
