// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// Windows: the user is their security identifier; whether they may write into a folder is asked of the
// system by opening the folder for adding files; a private folder is one the user owns whose access list
// lets no one else in.
#include "platform/UserAccess.h"

#include "platform/win32/WinSecurity.h"
#include "platform/win32/WinText.h"

#include <aclapi.h>

namespace platform {

namespace {

using win32::widePath;

// Whether an access list allows anyone but the user (and the system itself) any access.
bool opensToOthers(PACL acl, const std::vector<BYTE>& user) {
    if (!acl)
        return true; // no list: everyone may
    SID_IDENTIFIER_AUTHORITY nt = SECURITY_NT_AUTHORITY;
    PSID system = nullptr;
    AllocateAndInitializeSid(&nt, 1, SECURITY_LOCAL_SYSTEM_RID, 0, 0, 0, 0, 0, 0, 0, &system);
    bool open = false;
    for (DWORD i = 0; i < acl->AceCount && !open; ++i) {
        void* ace = nullptr;
        if (!GetAce(acl, i, &ace))
            continue;
        const auto* header = static_cast<const ACE_HEADER*>(ace);
        if (header->AceType != ACCESS_ALLOWED_ACE_TYPE)
            continue;
        PSID who = &static_cast<ACCESS_ALLOWED_ACE*>(ace)->SidStart;
        open = !EqualSid(who, const_cast<BYTE*>(user.data())) && !(system && EqualSid(who, system));
    }
    if (system)
        FreeSid(system);
    return open;
}

} // namespace

QString userKey() {
    return win32::sidText(win32::currentUserSid());
}

bool mayWriteInto(const QString& folder) {
    // The system checks the folder's access list, read-only media and the user's rights itself.
    const HANDLE handle = CreateFileW(widePath(folder).c_str(), FILE_ADD_FILE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(handle);
    return true;
}

FolderPrivacy folderPrivacy(const QString& folder) {
    const std::wstring path = widePath(folder);
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? FolderPrivacy::Missing
                                                                              : FolderPrivacy::Unknown;
    }
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY) || (attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return FolderPrivacy::NotAFolder;
    const std::vector<BYTE> user = win32::currentUserSid();
    PSID owner = nullptr;
    PACL acl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (user.empty() || GetNamedSecurityInfoW(path.c_str(), SE_FILE_OBJECT,
                                              OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, &owner,
                                              nullptr, &acl, nullptr, &descriptor) != ERROR_SUCCESS)
        return FolderPrivacy::Unknown;
    FolderPrivacy privacy = FolderPrivacy::Private;
    if (!owner || !EqualSid(owner, const_cast<BYTE*>(user.data())))
        privacy = FolderPrivacy::OtherOwner;
    else if (opensToOthers(acl, user))
        privacy = FolderPrivacy::OpenToOthers;
    LocalFree(descriptor);
    return privacy;
}

FolderPrivacy makePrivateFolder(const QString& folder) {
    const win32::OwnedDescriptor descriptor = win32::currentUserOnlyDescriptor();
    SECURITY_ATTRIBUTES security{sizeof(SECURITY_ATTRIBUTES), descriptor.get(), FALSE};
    // CreateDirectoryW makes nothing where any entry has the name, a link included.
    if (!CreateDirectoryW(widePath(folder).c_str(), descriptor ? &security : nullptr)) {
        const DWORD error = GetLastError();
        if (error == ERROR_PATH_NOT_FOUND)
            return FolderPrivacy::Missing;
        if (error != ERROR_ALREADY_EXISTS)
            return FolderPrivacy::NotMade;
    }
    return folderPrivacy(folder);
}

} // namespace platform
