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
// This is the system-specific half of the settings store; a port implements these two functions.

#include <QByteArray>
#include <QString>
#include <chrono>
#include <functional>
#include <optional>

namespace AtomicFileUpdate {

// The file's content, or nothing when it cannot be read (missing, unreadable).
std::optional<QByteArray> read(const QString& path);

// Under the lock, reads the current content (nothing when the file is missing), asks `change` for the
// new content and puts it in place. Returns false, leaving the file as it was, when the system refuses
// any step: no lock within `lockTimeout`, the file or the folder is not writable, the disk is full.
bool update(const QString& path, const std::function<QByteArray(const std::optional<QByteArray>&)>& change,
            std::chrono::milliseconds lockTimeout);

} // namespace AtomicFileUpdate
