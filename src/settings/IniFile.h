// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// The settings file: an INI file beside the executable, read and written one key at a time.
//
// The format and what a write changes are IniText's rules. A read looks at the file as it is now, but
// reads its bytes only when its stamp (device, inode, size, times) differs from the last read's: a batch
// of reads costs one read of the file and a stat per key. Every write is put in place at once,
// atomically, while holding the lock that makes running copies of the program take turns
// (AtomicFileUpdate), so that two copies writing different keys lose neither.
//
// A settings file that is not a regular file, or is larger than AtomicFileUpdate::MaxFileSize, is never
// read nor written: reads give the defaults (one note on stderr says so), and every write is refused
// with IniWriteError, as one that the system refuses.
//
// Constructing the store does not touch the disk; a run that only reads never creates the file.
// A write that the format cannot hold (see IniText::canStore: a line break in any part, a name that one
// line cannot keep) is refused like one that the system refuses: IniWriteError, file untouched.

#include "platform/AtomicFileUpdate.h"
#include "settings/SettingsStore.h"

#include <QString>
#include <chrono>
#include <functional>
#include <optional>

class IniFile final : public SettingsStore {
public:
    // The store of the running program: the settings path is derived from the executable's path at the
    // first access and kept for the rest of the run.
    IniFile();
    // A store on the given file.
    explicit IniFile(const QString& path);

    // The settings file of an executable: its path with the extension replaced by ".ini", or with
    // ".ini" appended when the file name has no extension.
    static QString pathForExecutable(const QString& executablePath);

    // The settings file's full path (derived now, if this is the first access).
    QString path();

    // How long a write waits for another copy of the program to finish its write before it is refused.
    void setLockTimeout(std::chrono::milliseconds timeout) { m_lockTimeout = timeout; }

    std::optional<QString> readValue(const QString& section, const QString& key) override;
    void writeValue(const QString& section, const QString& key, const QString& value) override;

private:
    // The file's content, read again only when the file changed since the last look.
    const AtomicFileUpdate::Content& current();

    std::function<QString()> m_derivePath;
    std::optional<AtomicFileUpdate::Content> m_cache;
    bool m_unusableNoted = false;
    std::optional<QString> m_path;
    std::chrono::milliseconds m_lockTimeout{2000};
};
