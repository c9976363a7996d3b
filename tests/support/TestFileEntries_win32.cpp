// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// The entry itself as far as Qt reads it on Windows: a link's target (Qt 6.4 cannot read the text as it
// was written), the permissions Qt derives, as owner, group and other bits, and a second name of a file.
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <string>

#include <windows.h>

QByteArray linkText(const QString& path) {
    const QFileInfo info(path);
    return info.isSymLink() ? QFile::encodeName(info.symLinkTarget()) : QByteArray("<not a link>");
}

unsigned modeOf(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return 0xFFFFFFFF;
    const QFile::Permissions permissions = info.permissions();
    const std::pair<QFile::Permission, unsigned> bits[] = {
        {QFile::ReadOwner, 0400}, {QFile::WriteOwner, 0200}, {QFile::ExeOwner, 0100},
        {QFile::ReadGroup, 040},  {QFile::WriteGroup, 020},  {QFile::ExeGroup, 010},
        {QFile::ReadOther, 04},   {QFile::WriteOther, 02},   {QFile::ExeOther, 01}};
    unsigned mode = 0;
    for (const auto& [permission, bit] : bits) {
        if (permissions.testFlag(permission))
            mode |= bit;
    }
    return mode;
}

bool folderPermissionsBind() {
    return false;
}

bool namesMayHoldControlCharacters() {
    return false;
}

bool specialEntriesExist() {
    return false;
}

bool makeSpecialEntry(const QString&, const QString&, const QString&) {
    return false;
}

bool makeHardLink(const QString& existing, const QString& link) {
    const std::wstring from = QDir::toNativeSeparators(link).toStdWString();
    const std::wstring to = QDir::toNativeSeparators(existing).toStdWString();
    return CreateHardLinkW(from.c_str(), to.c_str(), nullptr) != 0;
}

bool runsUnderWine() {
    // Every Wine prefix has this key; Windows has none.
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Wine", 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}
