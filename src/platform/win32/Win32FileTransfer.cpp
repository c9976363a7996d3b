// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// Windows: no calls relative to an open folder, so a folder's handle keeps its full path (the final path
// the system gives for the open folder) and every name is checked to be a plain name of that folder
// before it is put after the path. The store folder itself is opened without sharing its deletion, so it
// can be neither renamed nor replaced while it is open. Everything opened by name is opened as itself,
// not as what a reparse point (a symbolic link, a junction) leads to, and then checked.
#include "platform/FileTransfer.h"

#include "platform/NativeName.h"
#include "platform/TemporaryName.h"
#include "platform/win32/WinText.h"

#include <QDir>
#include <QStringList>

#include <windows.h>

#include <winioctl.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <vector>

namespace fileio {

namespace {

using platform::win32::fromWide;
using platform::win32::wide;
using platform::win32::widePath;

constexpr int kNameAttempts = 100;
// Codes that MinGW's headers lack.
constexpr int kStoppedOnSymlink = 681;      // ERROR_STOPPED_ON_SYMLINK
constexpr int kDirectoryNotSupported = 336; // ERROR_DIRECTORY_NOT_SUPPORTED
// The read-write loop's buffer: large enough for full speed, small enough that progress moves and a
// cancel takes effect at once.
constexpr DWORD kBuffer = 1024 * 1024;
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
// What opens an entry itself rather than what a reparse point leads to; folders need backup semantics.
constexpr DWORD kAsItself = FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS;

// The shared Handle keeps the HANDLE as the integer it is to the system; it is passed back, never
// dereferenced.
HANDLE handleOf(const Handle& handle) {
    return reinterpret_cast<HANDLE>(handle.native()); // NOLINT(performance-no-int-to-ptr)
}

Handle::Native nativeOf(HANDLE handle) {
    return reinterpret_cast<Handle::Native>(handle);
}

Error lastError() {
    return systemError(static_cast<int>(GetLastError()));
}

Error unlessOk(BOOL ok) {
    return ok ? Error{} : lastError();
}

bool isReservedDeviceName(const QString& name) {
    // The device names count with any extension, and with blanks before it ("NUL .txt").
    const QString base = name.section(QLatin1Char('.'), 0, 0).trimmed().toUpper();
    static const QStringList kDevices = {QStringLiteral("CON"),    QStringLiteral("PRN"),
                                         QStringLiteral("AUX"),    QStringLiteral("NUL"),
                                         QStringLiteral("CONIN$"), QStringLiteral("CONOUT$")};
    if (kDevices.contains(base))
        return true;
    if (base.size() != 4 || !(base.startsWith(QLatin1String("COM")) || base.startsWith(QLatin1String("LPT"))))
        return false;
    const QChar digit = base.at(3);
    return (digit >= QLatin1Char('0') && digit <= QLatin1Char('9')) || digit == QChar(0xB9) ||
           digit == QChar(0xB2) || digit == QChar(0xB3);
}

// Whether name names an entry of its folder and nothing else on Windows.
bool isPlainName(const QString& name) {
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    static const QString kForbidden = QStringLiteral("<>:\"/\\|?*");
    for (const QChar unit : name) {
        if (unit.unicode() < 0x20 || kForbidden.contains(unit))
            return false;
    }
    // The system drops trailing dots and blanks: "a." would open "a".
    if (name.endsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char(' ')))
        return false;
    return !isReservedDeviceName(name);
}

// The full path of name in folder, or empty (and the error) when name is no plain name.
std::wstring childPath(const Handle& folder, const std::string& name, Error& error) {
    const QString decoded = platform::nameFromNative(name);
    if (!isPlainName(decoded) || folder.path().isEmpty()) {
        error = invalidNameError();
        return {};
    }
    error = {};
    return wide(folder.path() + QLatin1Char('\\') + decoded);
}

// A handle that closes itself, for the calls' own short-lived handles.
struct HandleCloser {
    void operator()(void* handle) const {
        if (handle && handle != INVALID_HANDLE_VALUE)
            CloseHandle(handle);
    }
};
using OwnedHandle = std::unique_ptr<void, HandleCloser>;

OwnedHandle own(HANDLE handle) {
    return OwnedHandle(handle == INVALID_HANDLE_VALUE ? nullptr : handle);
}

// The reparse tag of an open entry, 0 when it is no reparse point.
DWORD reparseTag(HANDLE handle, DWORD attributes) {
    if (!(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return 0;
    FILE_ATTRIBUTE_TAG_INFO tag{};
    if (!GetFileInformationByHandleEx(handle, FileAttributeTagInfo, &tag, sizeof tag))
        return IO_REPARSE_TAG_RESERVED_ZERO | 1; // a reparse point of a kind not told: never followed
    return tag.ReparseTag;
}

Info infoOfHandle(HANDLE handle) {
    Info info;
    BY_HANDLE_FILE_INFORMATION facts{};
    if (!GetFileInformationByHandle(handle, &facts))
        return info;
    info.size = (std::int64_t(facts.nFileSizeHigh) << 32) | facts.nFileSizeLow;
    const DWORD tag = reparseTag(handle, facts.dwFileAttributes);
    // Another kind of reparse point than a link is no plain file or folder to copy, nor is a device.
    if (tag == IO_REPARSE_TAG_SYMLINK || tag == IO_REPARSE_TAG_MOUNT_POINT)
        info.kind = Kind::Link;
    else if (tag == 0 && (facts.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        info.kind = Kind::Folder;
    else if (tag == 0 && GetFileType(handle) == FILE_TYPE_DISK)
        info.kind = Kind::File;
    else
        info.kind = Kind::Special;
    return info;
}

// Whether a handle opened by name as itself is that entry and not what a link leads to. Windows opens
// a reparse point itself; Wine opens what a link of the host leads to and tells no reparse point, but
// its final path then names the target. A system that gives no final path is trusted.
bool isItself(HANDLE handle, const std::wstring& path) {
    std::vector<wchar_t> final(path.size() + MAX_PATH);
    const DWORD length =
        GetFinalPathNameByHandleW(handle, final.data(), DWORD(final.size()), FILE_NAME_NORMALIZED);
    if (length == 0 || length >= final.size())
        return length == 0;
    return CompareStringOrdinal(final.data(), int(length), path.c_str(), int(path.size()), TRUE) ==
           CSTR_EQUAL;
}

// What an entry opened by name as itself is: a link also where only its final path tells it (Wine).
Info infoOfNamed(HANDLE handle, const std::wstring& path) {
    Info info = infoOfHandle(handle);
    if (info.kind != Kind::Missing && info.kind != Kind::Special && !isItself(handle, path))
        info.kind = Kind::Link;
    return info;
}

// Opens the entry of a path as itself (never through a reparse point), only to look at it.
OwnedHandle openToLookAt(const std::wstring& path, DWORD flags) {
    return own(
        CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING, flags, nullptr));
}

// The path the system gives an open folder, for naming its entries; the given path when it gives none.
QString finalPath(HANDLE folder, const QString& given) {
    std::array<wchar_t, MAX_PATH + 1> small{};
    DWORD length = GetFinalPathNameByHandleW(folder, small.data(), DWORD(small.size()), FILE_NAME_NORMALIZED);
    if (length > 0 && length < small.size())
        return fromWide(small.data(), length);
    if (length >= small.size()) {
        std::vector<wchar_t> large(length + 1);
        length = GetFinalPathNameByHandleW(folder, large.data(), DWORD(large.size()), FILE_NAME_NORMALIZED);
        if (length > 0 && length < large.size())
            return fromWide(large.data(), length);
    }
    return QDir::toNativeSeparators(given);
}

// Opens a folder; `share` says whether it may be renamed or removed while open.
Handle openFolderPath(const std::wstring& path, const QString& given, DWORD flags, DWORD share,
                      Error& error) {
    OwnedHandle folder(own(CreateFileW(path.c_str(), FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES | SYNCHRONIZE,
                                       share, nullptr, OPEN_EXISTING, flags, nullptr)));
    if (!folder) {
        error = lastError();
        return {};
    }
    const Info info =
        (flags & FILE_FLAG_OPEN_REPARSE_POINT) ? infoOfNamed(folder.get(), path) : infoOfHandle(folder.get());
    if (info.kind != Kind::Folder) {
        error = systemError(info.kind == Kind::Link ? kStoppedOnSymlink : ERROR_DIRECTORY);
        return {};
    }
    error = {};
    const QString named = finalPath(folder.get(), given);
    return Handle(nativeOf(folder.release()), named);
}

// Keeps an entry opened by path only when it is a regular file.
Handle keepRegular(HANDLE opened, const std::wstring& path, Info& info, Error& error) {
    OwnedHandle file(own(opened));
    if (!file) {
        error = lastError();
        return {};
    }
    info = infoOfNamed(file.get(), path);
    if (info.kind != Kind::File) {
        error = systemError(info.kind == Kind::Link     ? kStoppedOnSymlink
                            : info.kind == Kind::Folder ? kDirectoryNotSupported
                                                        : ERROR_INVALID_PARAMETER);
        return {};
    }
    error = {};
    return Handle(nativeOf(file.release()));
}

Handle createFile(const Handle& folder, const std::string& name, DWORD attributes, Error& error) {
    const std::wstring path = childPath(folder, name, error);
    if (path.empty())
        return {};
    // CREATE_NEW fails on any entry of that name, a link (leading anywhere or nowhere) included.
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE | FILE_READ_ATTRIBUTES, FILE_SHARE_READ,
                                    nullptr, CREATE_NEW, attributes | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        error = lastError();
        return {};
    }
    error = {};
    return Handle(nativeOf(file));
}

// Sets or clears the hidden mark of an entry, which is opened as itself and must not be a reparse point.
Error setHiddenAt(const Handle& folder, const std::string& name, bool hidden) {
    Error error;
    const std::wstring path = childPath(folder, name, error);
    if (path.empty())
        return error;
    const OwnedHandle entry(own(CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES,
                                            kShareAll, nullptr, OPEN_EXISTING, kAsItself, nullptr)));
    if (!entry)
        return lastError();
    FILE_BASIC_INFO basic{};
    if (!GetFileInformationByHandleEx(entry.get(), FileBasicInfo, &basic, sizeof basic))
        return lastError();
    if ((basic.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) || !isItself(entry.get(), path))
        return systemError(kStoppedOnSymlink);
    const DWORD wanted = hidden ? (basic.FileAttributes | FILE_ATTRIBUTE_HIDDEN)
                                : (basic.FileAttributes & ~DWORD(FILE_ATTRIBUTE_HIDDEN));
    if (wanted == basic.FileAttributes)
        return {};
    FILE_BASIC_INFO change{}; // zero times: left as they are
    change.FileAttributes = wanted ? wanted : FILE_ATTRIBUTE_NORMAL;
    return unlessOk(SetFileInformationByHandle(entry.get(), FileBasicInfo, &change, sizeof change));
}

Error move(const Handle& folder, const std::string& from, const std::string& to, DWORD flags) {
    Error error;
    const std::wstring source = childPath(folder, from, error);
    const std::wstring target = source.empty() ? std::wstring() : childPath(folder, to, error);
    if (target.empty())
        return error;
    if (isTemporaryName(from) && !isTemporaryName(to)) {
        if (const Error e = setHiddenAt(folder, from, false))
            return e;
    }
    // A replace fails while another program has the replaced file open, even with delete sharing (the
    // bar's own lister reading its size, a virus scanner, an indexer): such a hold is brief, so the
    // move is tried again for up to about 200 ms before the error counts.
    for (int attempt = 0;; ++attempt) {
        if (MoveFileExW(source.c_str(), target.c_str(), flags))
            return {};
        const DWORD code = GetLastError();
        const bool held = code == ERROR_ACCESS_DENIED || code == ERROR_SHARING_VIOLATION;
        if (!(flags & MOVEFILE_REPLACE_EXISTING) || !held || attempt == 20)
            return systemError(int(code));
        Sleep(10);
    }
}

// Removes the entry at path (a file, an empty folder, a link itself) through a handle on it, once it is
// sure the handle is the entry and not what a link leads to (Wine's removal of a host link by name
// removes its target). A read-only entry goes too.
Error deleteEntry(const std::wstring& path) {
    const OwnedHandle entry(
        own(CreateFileW(path.c_str(), DELETE | FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES, kShareAll,
                        nullptr, OPEN_EXISTING, kAsItself, nullptr)));
    if (!entry)
        return lastError();
    if (!isItself(entry.get(), path))
        return systemError(kStoppedOnSymlink);
    FILE_BASIC_INFO basic{};
    if (GetFileInformationByHandleEx(entry.get(), FileBasicInfo, &basic, sizeof basic) &&
        (basic.FileAttributes & FILE_ATTRIBUTE_READONLY)) {
        FILE_BASIC_INFO change{};
        change.FileAttributes = basic.FileAttributes & ~DWORD(FILE_ATTRIBUTE_READONLY);
        if (change.FileAttributes == 0)
            change.FileAttributes = FILE_ATTRIBUTE_NORMAL;
        SetFileInformationByHandle(entry.get(), FileBasicInfo, &change, sizeof change);
    }
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = TRUE;
    return unlessOk(
        SetFileInformationByHandle(entry.get(), FileDispositionInfo, &disposition, sizeof disposition));
}

// The layout of a symbolic link's or junction's reparse data (the system's REPARSE_DATA_BUFFER).
struct LinkReparseData {
    DWORD tag;
    WORD dataLength;
    WORD reserved;
    WORD substituteOffset;
    WORD substituteLength;
    WORD printOffset;
    WORD printLength;
};

} // namespace

Error systemError(int code) {
    switch (code) {
    case 0:
        return {};
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return {Error::Cause::NameTaken, code};
    case ERROR_CANCELLED:
    case ERROR_REQUEST_ABORTED:
        return {Error::Cause::Cancelled, code};
    default:
        return {Error::Cause::Other, code};
    }
}

Error nameTakenError() {
    return systemError(ERROR_FILE_EXISTS);
}

Error cancelledError() {
    return systemError(ERROR_CANCELLED);
}

Error invalidNameError() {
    return systemError(ERROR_INVALID_NAME);
}

Error readError() {
    return systemError(ERROR_READ_FAULT);
}

QString errorText(const Error& error) {
    return platform::win32::systemMessage(static_cast<unsigned long>(error.code));
}

Error Handle::close() {
    if (m_native == kNone)
        return {};
    const HANDLE native = handleOf(*this);
    m_native = kNone;
    return unlessOk(CloseHandle(native));
}

Info infoOf(const QString& path) {
    const OwnedHandle entry(own(CreateFileW(widePath(path).c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr,
                                            OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr)));
    return entry ? infoOfHandle(entry.get()) : Info{};
}

Info infoAt(const Handle& folder, const std::string& name) {
    Error error;
    const std::wstring path = childPath(folder, name, error);
    if (path.empty())
        return {};
    const OwnedHandle entry = openToLookAt(path, kAsItself);
    return entry ? infoOfNamed(entry.get(), path) : Info{};
}

Handle openFolder(const QString& path, Error& error) {
    return openFolderPath(widePath(path), path, FILE_FLAG_BACKUP_SEMANTICS,
                          FILE_SHARE_READ | FILE_SHARE_WRITE, error);
}

Handle openFolderAt(const Handle& folder, const std::string& name, Error& error) {
    const std::wstring path = childPath(folder, name, error);
    if (path.empty())
        return {};
    // A subfolder may be renamed while open: a finished temporary folder takes its name so.
    return openFolderPath(path, fromWide(path.c_str()), kAsItself, kShareAll, error);
}

Handle openFileForReading(const QString& path, Info& info, Error& error) {
    // Follows links: what the user's path names.
    OwnedHandle file(own(CreateFileW(widePath(path).c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                                     FILE_FLAG_SEQUENTIAL_SCAN, nullptr)));
    if (!file) {
        error = lastError();
        return {};
    }
    info = infoOfHandle(file.get());
    if (info.kind != Kind::File) {
        error = systemError(info.kind == Kind::Folder ? kDirectoryNotSupported : ERROR_INVALID_PARAMETER);
        return {};
    }
    error = {};
    return Handle(nativeOf(file.release()));
}

Handle openFileForReadingAt(const Handle& folder, const std::string& name, Info& info, Error& error) {
    const std::wstring path = childPath(folder, name, error);
    if (path.empty())
        return {};
    return keepRegular(CreateFileW(path.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                                   FILE_FLAG_SEQUENTIAL_SCAN | FILE_FLAG_OPEN_REPARSE_POINT, nullptr),
                       path, info, error);
}

std::vector<std::string> listFolder(const Handle& folder, Error& error) {
    // Listed through the open folder itself, not its path.
    std::vector<std::string> names;
    std::vector<char> buffer(64 * 1024);
    FILE_INFO_BY_HANDLE_CLASS kind = FileIdBothDirectoryRestartInfo;
    error = {};
    while (GetFileInformationByHandleEx(handleOf(folder), kind, buffer.data(), DWORD(buffer.size()))) {
        kind = FileIdBothDirectoryInfo;
        for (size_t at = 0;;) {
            const auto* entry = reinterpret_cast<const FILE_ID_BOTH_DIR_INFO*>(buffer.data() + at);
            const QString name =
                fromWide(entry->FileName, qsizetype(entry->FileNameLength / sizeof(wchar_t)));
            if (name != QLatin1String(".") && name != QLatin1String(".."))
                names.push_back(platform::nativeName(name).toStdString());
            if (entry->NextEntryOffset == 0)
                break;
            at += entry->NextEntryOffset;
        }
    }
    if (GetLastError() != ERROR_NO_MORE_FILES)
        error = lastError();
    return names;
}

Handle createTemporaryFile(const Handle& folder, unsigned /*mode*/, std::string& name, Error& error) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        name = temporaryName();
        Handle file = createFile(folder, name, FILE_ATTRIBUTE_HIDDEN, error);
        if (error.cause != Error::Cause::NameTaken)
            return file;
    }
    error = nameTakenError();
    return {};
}

Handle createCopyFile(const Handle& folder, unsigned mode, std::string& name, Error& error) {
    return createTemporaryFile(folder, mode, name, error);
}

Error linkUnnamedAt(const Handle&, const Handle&, const std::string&) {
    return systemError(ERROR_NOT_SUPPORTED);
}

Error linkUnnamedAsTemporary(const Handle&, const Handle&, std::string&) {
    return systemError(ERROR_NOT_SUPPORTED);
}

void allowUnnamedFiles(bool) {}

Handle createFileAt(const Handle& folder, const std::string& name, unsigned /*mode*/, Error& error) {
    return createFile(folder, name, FILE_ATTRIBUTE_NORMAL, error);
}

Error createTemporaryFolder(const Handle& folder, std::string& name) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        name = temporaryName();
        const Error error = createFolder(folder, name);
        if (error.cause == Error::Cause::NameTaken)
            continue;
        if (error)
            return error;
        if (const Error hidden = setHiddenAt(folder, name, true)) {
            removeTreeAt(folder, name);
            return hidden;
        }
        return {};
    }
    return nameTakenError();
}

Error createFolder(const Handle& folder, const std::string& name) {
    Error error;
    const std::wstring path = childPath(folder, name, error);
    if (path.empty())
        return error;
    // Fails on any entry of that name, a link included; never makes a folder where a link leads.
    return unlessOk(CreateDirectoryW(path.c_str(), nullptr));
}

Error copyLink(const Handle& from, const std::string& name, const Handle& to) {
    Error error;
    const std::wstring source = childPath(from, name, error);
    const std::wstring target = source.empty() ? std::wstring() : childPath(to, name, error);
    if (target.empty())
        return error;
    const OwnedHandle link = openToLookAt(source, kAsItself);
    if (!link)
        return lastError();
    std::vector<char> data(MAXIMUM_REPARSE_DATA_BUFFER_SIZE);
    DWORD got = 0;
    if (!DeviceIoControl(link.get(), FSCTL_GET_REPARSE_POINT, nullptr, 0, data.data(), DWORD(data.size()),
                         &got, nullptr))
        return lastError();
    if (got < sizeof(LinkReparseData))
        return systemError(ERROR_INVALID_REPARSE_DATA);
    LinkReparseData head{};
    std::memcpy(&head, data.data(), sizeof head);
    // A symbolic link has a flags word before its names; a junction has none.
    // (the system makes a link relative again when its text is).
    size_t names = sizeof head;
    if (head.tag == IO_REPARSE_TAG_SYMLINK) {
        names += sizeof(ULONG);
        if (got < names)
            return systemError(ERROR_INVALID_REPARSE_DATA);
    } else if (head.tag != IO_REPARSE_TAG_MOUNT_POINT) {
        return systemError(ERROR_NOT_SUPPORTED);
    }
    if (names + head.printOffset + head.printLength > got)
        return systemError(ERROR_INVALID_REPARSE_DATA);
    std::wstring shown(head.printLength / sizeof(wchar_t), L'\0');
    std::memcpy(shown.data(), data.data() + names + head.printOffset, head.printLength);
    if (shown.empty()) {
        // Some links carry only the system's form of the target (\??\C:\...).
        if (names + head.substituteOffset + head.substituteLength > got)
            return systemError(ERROR_INVALID_REPARSE_DATA);
        shown.assign(head.substituteLength / sizeof(wchar_t), L'\0');
        std::memcpy(shown.data(), data.data() + names + head.substituteOffset, head.substituteLength);
        if (shown.starts_with(L"\\??\\"))
            shown.erase(0, 4);
    }
    BY_HANDLE_FILE_INFORMATION facts{};
    GetFileInformationByHandle(link.get(), &facts);
    // A junction becomes a symbolic link to the same folder: making a junction needs the raw reparse
    // data, and the link reads the same.
    const DWORD linkFlags =
        ((facts.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? SYMBOLIC_LINK_FLAG_DIRECTORY : 0) |
        SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE;
    return unlessOk(CreateSymbolicLinkW(target.c_str(), shown.c_str(), linkFlags) != 0);
}

Error copyData(const Handle& in, const Handle& out, const DataProgress& progress) {
    // The system's own copy calls take names, not handles, and (under Wine) report no progress: a loop
    // of reads and writes, with the progress after each buffer.
    static thread_local std::vector<char> buffer(kBuffer);
    std::int64_t done = 0;
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(handleOf(in), buffer.data(), kBuffer, &got, nullptr))
            return lastError();
        if (got == 0)
            return {};
        if (const Error error = writeAll(out, buffer.data(), got))
            return error;
        done += got;
        if (progress && !progress(done))
            return cancelledError();
    }
}

Error writeAll(const Handle& out, const char* data, std::int64_t size) {
    while (size > 0) {
        const DWORD want = DWORD(std::min<std::int64_t>(size, 1 << 30));
        DWORD written = 0;
        if (!WriteFile(handleOf(out), data, want, &written, nullptr))
            return lastError();
        if (written == 0)
            return systemError(ERROR_WRITE_FAULT);
        data += written;
        size -= written;
    }
    return {};
}

Error renameAt(const Handle& folder, const std::string& from, const std::string& to) {
    return move(folder, from, to, MOVEFILE_REPLACE_EXISTING);
}

Error renameNewAt(const Handle& folder, const std::string& from, const std::string& to) {
    if (infoAt(folder, from).kind != Kind::File)
        return move(folder, from, to, 0); // without MOVEFILE_REPLACE_EXISTING: a taken name is refused
    // A file first takes the name with a new empty file of its own, which fails on anything there: a
    // rename that only looks would take the name of a link that leads nowhere (Wine cannot see one).
    // Then it replaces that file, its own, in one step.
    Error error;
    Handle reserved = createFile(folder, to, FILE_ATTRIBUTE_NORMAL, error);
    if (!reserved.isOpen())
        return error;
    reserved.close();
    error = move(folder, from, to, MOVEFILE_REPLACE_EXISTING);
    if (error)
        removeTreeAt(folder, to);
    return error;
}

Error removeTreeAt(const Handle& folder, const std::string& name) {
    Error error;
    const std::wstring path = childPath(folder, name, error);
    if (path.empty())
        return error;
    if (infoAt(folder, name).kind != Kind::Folder) {
        // A file, or a link itself (never what it leads to): removed through a handle on the entry.
        return deleteEntry(path);
    }
    {
        const Handle sub = openFolderAt(folder, name, error);
        if (!sub.isOpen())
            return error;
        for (const std::string& entry : listFolder(sub, error))
            if (const Error e = removeTreeAt(sub, entry))
                error = e;
    }
    if (const Error e = deleteEntry(path))
        return e;
    return error;
}

} // namespace fileio
