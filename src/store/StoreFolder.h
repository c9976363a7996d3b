// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// The store folder: where it lies (beside the executable), making sure it exists at start-up, and
// clearing what a killed bar's copies left in it.
// The sequence runs over injected operations so that every failure path can be tried without a real
// read-only disk.

#include <QString>

class UserFeedback;

// The folder part of exePath (up to and including its last separator) followed directly by "lwTemp",
// in the system's own notation: C:\Tools\lwTemp for C:/Tools/bar.exe, C:\lwTemp for C:\bar.exe.
QString tempDirFor(const QString& exePath);

// What the set-up needs of the file system.
class StoreFolderOps {
public:
    virtual ~StoreFolderOps() = default;
    // True only for an existing directory; a plain file of that name does not count.
    virtual bool directoryExists(const QString& path) const = 0;
    // Creates the one directory named by path (its parent must exist). Returns 0 on success, else the
    // system's error code for that creation (errno of mkdir(2), GetLastError() of CreateDirectoryW).
    virtual int createDirectory(const QString& path) = 0;
};

class SystemFolderOps final : public StoreFolderOps {
public:
    bool directoryExists(const QString& path) const override;
    int createDirectory(const QString& path) override;
};

// The user's desktop folder: what the file view shows when the store folder cannot be had.
QString desktopFolder();

// Makes sure tempDir exists, creating it when missing. On a failed creation it beeps and shows
// "Error: Directory creation failed with error N" (caption, OK, no icon) and start-up goes on.
// Returns the folder the file view is to show: tempDir, or the desktop folder after a failure.
QString setUpStoreFolder(const QString& tempDir, StoreFolderOps& ops, UserFeedback& feedback,
                         const QString& caption);

// Removes from folder the hidden temporary entries of copies that a bar never finished (it was killed
// mid-copy); every other entry, hidden or not, stays. Only a bar that holds the one-bar lock may call
// it: another running bar's copy in progress has such an entry too. Returns how many were removed.
int removeCopyLeftovers(const QString& folder);
