// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// The file-system calls that copies into the store folder make. Names are always taken relative to an
// open folder, so a name can never reach outside it, and nothing created by name follows a symbolic
// link. One implementation per system (posix/), chosen at build time.

#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace fileio {

// An open file or folder; closed when destroyed. Move-only.
class Handle final {
public:
    Handle() = default;
    explicit Handle(int fd)
        : m_fd(fd) {}
    Handle(Handle&& other) noexcept
        : m_fd(std::exchange(other.m_fd, -1)) {}
    Handle& operator=(Handle&& other) noexcept;
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle();

    bool isOpen() const { return m_fd >= 0; }
    int fd() const { return m_fd; }
    // Closes now and returns the error the system reports for the close (0 when none).
    int close();

private:
    int m_fd = -1;
};

enum class Kind { Missing, File, Folder, Link, Special };

struct Info final {
    Kind kind = Kind::Missing;
    unsigned mode = 0; // permission bits, set-id and sticky bits included
    std::int64_t size = 0;
};

// Called with the bytes copied so far; returning false stops the copy (it then fails with ECANCELED).
using DataProgress = std::function<bool(std::int64_t done)>;

// What the user's path names, following links (a dropped link stands for what it points to).
Info infoOf(const QString& path);
// What a name in an open folder is, not following a link.
Info infoAt(const Handle& folder, const std::string& name);

Handle openFolder(const QString& path, int& error);
// A subfolder by name; refuses a link.
Handle openFolderAt(const Handle& folder, const std::string& name, int& error);
// A regular file for reading (never blocks on a FIFO; anything else than a regular file is refused
// with EINVAL). By path follows links; by name in a folder does not.
Handle openFileForReading(const QString& path, Info& info, int& error);
Handle openFileForReadingAt(const Handle& folder, const std::string& name, Info& info, int& error);

// The names in a folder, "." and ".." left out.
std::vector<std::string> listFolder(const Handle& folder, int& error);

// Creates a new hidden file with a name of its own in folder, asking for mode (the system applies
// the user's umask). Never opens an existing file or follows a link.
Handle createTemporaryFile(const Handle& folder, unsigned mode, std::string& name, int& error);
// Creates a new file in folder that has no name yet (O_TMPFILE): nothing of it shows in the folder, and
// the system frees it when the program ends, however it ends, before linkUnnamedAt has named it. Where
// the file system cannot make one, a hidden file as createTemporaryFile makes; name is then its name,
// and empty for an unnamed file.
Handle createCopyFile(const Handle& folder, unsigned mode, std::string& name, int& error);
// Gives an open unnamed file the name `name` in folder. EEXIST when the name is taken: nothing is
// replaced.
int linkUnnamedAt(const Handle& file, const Handle& folder, const std::string& name);
// Gives an open unnamed file a hidden name of its own in folder, as createTemporaryFile would.
int linkUnnamedAsTemporary(const Handle& file, const Handle& folder, std::string& name);
// Whether a name is one that createTemporaryFile, createCopyFile and createTemporaryFolder give.
bool isTemporaryName(const std::string& name);
// For tests: whether createCopyFile may make unnamed files (on by default); off, it always takes the
// hidden name, as on a file system without them.
void allowUnnamedFiles(bool allowed);
// A new file of a given name, with the same care.
Handle createFileAt(const Handle& folder, const std::string& name, unsigned mode, int& error);
// The same for a folder, and a new folder of a given name (both ask for 0777 before the umask).
int createTemporaryFolder(const Handle& folder, std::string& name);
int createFolder(const Handle& folder, const std::string& name);
// A new link in `to` with the target text of the link `name` in `from`, not following either.
int copyLink(const Handle& from, const std::string& name, const Handle& to);

// Copies the whole of in (from its current position) to out, inside the kernel where the system
// allows it, in chunks between which progress is called. Returns 0 or the error.
int copyData(const Handle& in, const Handle& out, const DataProgress& progress);
// Writes all of data to out.
int writeAll(const Handle& out, const char* data, std::int64_t size);

// Renames inside one folder, replacing a file (not a non-empty folder) of the new name.
int renameAt(const Handle& folder, const std::string& from, const std::string& to);
// Renames inside one folder only when nothing has the new name; EEXIST when something has.
int renameNewAt(const Handle& folder, const std::string& from, const std::string& to);
// Removes a file, link or folder with everything in it, never following a link.
int removeTreeAt(const Handle& folder, const std::string& name);

// The system's description of an error number.
QString errorText(int error);

} // namespace fileio
