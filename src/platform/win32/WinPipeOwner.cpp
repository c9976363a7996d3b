// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "platform/win32/WinPipeOwner.h"

#include "platform/win32/WinSecurity.h"

#include <aclapi.h>

namespace platform::win32 {

namespace {

// Compares the SID behind a pipe's server end with a given user's. The server process's token is
// asked first, and a SID found there settles the answer even when it differs; the pipe's owner
// counts only when that path yields none. A null or invalid SID, or an empty user, matches nobody.
bool sameSid(PSID sid, const std::vector<BYTE>& user) {
    return sid && !user.empty() && IsValidSid(sid) && EqualSid(sid, const_cast<BYTE*>(user.data()));
}

} // namespace

bool pipeServedBy(HANDLE pipe, const std::vector<BYTE>& user) {
    ULONG serverId = 0;
    if (GetNamedPipeServerProcessId(pipe, &serverId) && serverId != 0) {
        const HANDLE server = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, serverId);
        if (server) {
            std::vector<BYTE> serverUser = userSidOf(server);
            CloseHandle(server);
            if (!serverUser.empty())
                return sameSid(serverUser.data(), user);
        }
    }
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetSecurityInfo(pipe, SE_KERNEL_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr, nullptr,
                        &descriptor) != ERROR_SUCCESS)
        return false;
    // owner points into descriptor, so the comparison must come before the free.
    const bool same = sameSid(owner, user);
    LocalFree(descriptor);
    return same;
}

} // namespace platform::win32
