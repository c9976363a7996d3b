// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "platform/win32/WinSecurity.h"

#include "platform/win32/WinText.h"

#include <sddl.h>

namespace platform::win32 {

// Copies user SIDs out of process tokens, and turns the running user's SID into text and then into
// a descriptor built from that text. Failure travels as emptiness: no SID gives empty text, and
// empty text gives a null descriptor, so callers test for empty instead of reading an error code.
std::vector<BYTE> userSidOf(HANDLE process) {
    HANDLE token = nullptr;
    if (!OpenProcessToken(process, TOKEN_QUERY, &token))
        return {};
    DWORD size = 0;
    // Without a buffer this call fails and only reports the size needed; size stays 0 when even
    // that is refused.
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<BYTE> buffer(size);
    std::vector<BYTE> sid;
    if (size > 0 && GetTokenInformation(token, TokenUser, buffer.data(), size, &size)) {
        const PSID user = reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid;
        if (IsValidSid(user)) {
            // User.Sid points into buffer, which dies with this function, so the SID's own bytes
            // are copied out.
            const auto* bytes = static_cast<const BYTE*>(user);
            sid.assign(bytes, bytes + GetLengthSid(user));
        }
    }
    CloseHandle(token);
    return sid;
}

std::vector<BYTE> currentUserSid() {
    return userSidOf(GetCurrentProcess());
}

QString sidText(const std::vector<BYTE>& sid) {
    if (sid.empty())
        return {};
    wchar_t* text = nullptr;
    if (!ConvertSidToStringSidW(const_cast<BYTE*>(sid.data()), &text))
        return {};
    // Copied before LocalFree releases the system's string.
    const QString result = fromWide(text);
    LocalFree(text);
    return result;
}

OwnedDescriptor currentUserOnlyDescriptor() {
    const QString user = sidText(currentUserSid());
    if (user.isEmpty())
        return {};
    // P: protected, nothing inherited from above; one ACE: all access for the user.
    const std::wstring sddl = wide(QStringLiteral("D:P(A;;GA;;;%1)").arg(user));
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl.c_str(), SDDL_REVISION_1, &descriptor,
                                                              nullptr))
        return {};
    return OwnedDescriptor(descriptor);
}

} // namespace platform::win32
