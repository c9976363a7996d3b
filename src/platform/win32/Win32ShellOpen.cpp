// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// Windows: the shell opens items and addresses by itself (ShellExecuteExW), programs, shortcuts and
// documents alike. Paths go to it with backslashes and as wide strings, so every name arrives whole.
#include "platform/ShellOpen.h"

#include <QDir>
#include <QUrl>

#include <windows.h>

#include <shellapi.h>

namespace platform {

bool shellOpensItems() {
    return true;
}

bool shellOpenItem(const QString& path, const QString& workingDir) {
    const std::wstring file = QDir::toNativeSeparators(path).toStdWString();
    const std::wstring folder = QDir::toNativeSeparators(workingDir).toStdWString();
    SHELLEXECUTEINFOW info = {};
    info.cbSize = sizeof(info);
    // No window of ours waits for an answer; a shell extension may need COM, which Qt has set up.
    info.fMask = SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
    info.lpVerb = nullptr; // the item's default action
    info.lpFile = file.c_str();
    info.lpDirectory = workingDir.isEmpty() ? nullptr : folder.c_str();
    info.nShow = SW_SHOWNORMAL;
    return ShellExecuteExW(&info) != FALSE;
}

void openWebAddress(const QUrl& address) {
    const std::wstring url = address.toString(QUrl::FullyEncoded).toStdWString();
    ShellExecuteW(nullptr, L"open", url.c_str(), nullptr, nullptr, SW_SHOW);
}

} // namespace platform
