// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// The running user's security identifier, another process's, and a security descriptor that lets only
// the running user in.

#include <QString>

#include <windows.h>

#include <memory>
#include <vector>

namespace platform::win32 {

// The SID of the user a process runs as (its token's user); empty when the system does not tell.
std::vector<BYTE> userSidOf(HANDLE process);
std::vector<BYTE> currentUserSid();
// The SID's text ("S-1-5-21-..."), empty for an empty SID.
QString sidText(const std::vector<BYTE>& sid);

// A self-relative security descriptor that grants all access to the running user alone and takes no
// rights from the folder above; null when it cannot be made. Freed with LocalFree by its deleter.
struct LocalFreer {
    void operator()(void* memory) const { LocalFree(memory); }
};
using OwnedDescriptor = std::unique_ptr<void, LocalFreer>;
OwnedDescriptor currentUserOnlyDescriptor();

} // namespace platform::win32
