// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// The file-system calls that copies into the store folder make. Names are always taken relative to an
// open folder, so a name can never reach outside it, and nothing created by name follows a symbolic
// link (on Windows, any reparse point). One implementation per system (posix/, win32/), chosen at build
// time. Names are the system's bytes (NativeName.h: on Windows the UTF-8 form of the UTF-16 name). On
// Windows every call that takes a name refuses one that is no plain name in its folder there (a
// separator, "." or "..", a device name such as NUL or COM1, a trailing dot or space, a stream's colon),
// with invalidNameError().

#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace fileio {

// What went wrong: the cause, where the copy acts on it, and the system's own code, for the text.
struct Error final {
    enum class Cause {
        None,
        NameTaken, // something has the name already
        Cancelled, // the progress callback asked to stop
        Other,
    };
    Cause cause = Cause::None;
    int code = 0; // errno, or a Windows error code (GetLastError)
    explicit operator bool() const { return cause != Cause::None; }
    bool operator==(const Error&) const = default;
};

// The error of a system code (0: no error), its cause read from the code.
Error systemError(int code);
// The system's own error for a cause the caller finds itself: a taken name, a cancel, a name that may
// not be used, a read that failed.
Error nameTakenError();
Error cancelledError();
Error invalidNameError();
Error readError();
// The system's description of an error, in the user's language where the system has one.
QString errorText(const Error& error);

// An open file or folder; closed when destroyed. Move-only. It holds the system's own value (a file
// descriptor, or a Windows HANDLE) and, for a folder, the full path it names its entries by where the
// system has no calls relative to an open folder (Windows).
class Handle final {
public:
    using Native = std::intptr_t;
    static constexpr Native kNone = -1; // no descriptor, and INVALID_HANDLE_VALUE

    Handle() = default;
    explicit Handle(Native native, QString path = {})
        : m_native(native)
        , m_path(std::move(path)) {}
    Handle(Handle&& other) noexcept
        : m_native(std::exchange(other.m_native, kNone))
        , m_path(std::move(other.m_path)) {}
    Handle& operator=(Handle&& other) noexcept;
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle();

    bool isOpen() const { return m_native != kNone; }
    Native native() const { return m_native; }
    const QString& path() const { return m_path; }
    // Closes now and returns the error the system reports for the close (none when it went well).
    Error close();

private:
    Native m_native = kNone;
    QString m_path;
};

enum class Kind { Missing, File, Folder, Link, Special };

struct Info final {
    Kind kind = Kind::Missing;
    unsigned mode = 0; // POSIX permission bits, set-id and sticky bits included; 0 on Windows
    std::int64_t size = 0;
};

// Called with the bytes copied so far; returning false stops the copy (it then fails, Cancelled).
using DataProgress = std::function<bool(std::int64_t done)>;

// What the user's path names, following links (a dropped link stands for what it points to).
Info infoOf(const QString& path);
// What a name in an open folder is, not following a link.
Info infoAt(const Handle& folder, const std::string& name);

Handle openFolder(const QString& path, Error& error);
// A subfolder by name; refuses a link.
Handle openFolderAt(const Handle& folder, const std::string& name, Error& error);
// A regular file for reading (never blocks on a FIFO; anything else than a regular file is refused).
// By path follows links; by name in a folder does not.
Handle openFileForReading(const QString& path, Info& info, Error& error);
Handle openFileForReadingAt(const Handle& folder, const std::string& name, Info& info, Error& error);

// The names in a folder, "." and ".." left out.
std::vector<std::string> listFolder(const Handle& folder, Error& error);

// Creates a new hidden file with a name of its own in folder, asking for mode (the system applies
// the user's umask; Windows has no mode and ignores it, and marks the file hidden). Never opens an
// existing file or follows a link.
Handle createTemporaryFile(const Handle& folder, unsigned mode, std::string& name, Error& error);
// Creates a new file in folder that has no name yet (O_TMPFILE): nothing of it shows in the folder, and
// the system frees it when the program ends, however it ends, before linkUnnamedAt has named it. Where
// the file system cannot make one, a hidden file as createTemporaryFile makes; name is then its name,
// and empty for an unnamed file.
Handle createCopyFile(const Handle& folder, unsigned mode, std::string& name, Error& error);
// Gives an open unnamed file the name `name` in folder. NameTaken when the name is taken: nothing is
// replaced.
Error linkUnnamedAt(const Handle& file, const Handle& folder, const std::string& name);
// Gives an open unnamed file a hidden name of its own in folder, as createTemporaryFile would.
Error linkUnnamedAsTemporary(const Handle& file, const Handle& folder, std::string& name);
// Whether a name is one that createTemporaryFile, createCopyFile and createTemporaryFolder give.
bool isTemporaryName(const std::string& name);
// For tests: whether createCopyFile may make unnamed files (on by default); off, it always takes the
// hidden name, as on a file system without them.
void allowUnnamedFiles(bool allowed);
// A new file of a given name, with the same care.
Handle createFileAt(const Handle& folder, const std::string& name, unsigned mode, Error& error);
// The same for a folder, and a new folder of a given name (both ask for 0777 before the umask).
Error createTemporaryFolder(const Handle& folder, std::string& name);
Error createFolder(const Handle& folder, const std::string& name);
// A new link in `to` with the target text of the link `name` in `from`, not following either.
Error copyLink(const Handle& from, const std::string& name, const Handle& to);

// Copies the whole of in (from its current position) to out, inside the kernel where the system
// allows it, in chunks between which progress is called. Returns no error or the error.
Error copyData(const Handle& in, const Handle& out, const DataProgress& progress);
// Writes all of data to out.
Error writeAll(const Handle& out, const char* data, std::int64_t size);

// Renames inside one folder, replacing a file (not a non-empty folder) of the new name. An entry of a
// temporary name loses the hidden mark it had as a temporary (Windows).
Error renameAt(const Handle& folder, const std::string& from, const std::string& to);
// Renames inside one folder only when nothing has the new name; NameTaken when something has.
Error renameNewAt(const Handle& folder, const std::string& from, const std::string& to);
// Removes a file, link or folder with everything in it, never following a link.
Error removeTreeAt(const Handle& folder, const std::string& name);

} // namespace fileio
