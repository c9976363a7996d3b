// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// Not yet written for Windows: every call fails with ENOSYS, so a drop reports that the copy failed and
// nothing is written.
#include "platform/FileTransfer.h"

#include <cerrno>

namespace fileio {

Handle& Handle::operator=(Handle&& other) noexcept {
    m_fd = std::exchange(other.m_fd, -1);
    return *this;
}

Handle::~Handle() {
    close();
}

int Handle::close() {
    m_fd = -1;
    return 0;
}

Info infoOf(const QString&) {
    return {};
}

Info infoAt(const Handle&, const std::string&) {
    return {};
}

Handle openFolder(const QString&, int& error) {
    error = ENOSYS;
    return {};
}

Handle openFolderAt(const Handle&, const std::string&, int& error) {
    error = ENOSYS;
    return {};
}

Handle openFileForReading(const QString&, Info&, int& error) {
    error = ENOSYS;
    return {};
}

Handle openFileForReadingAt(const Handle&, const std::string&, Info&, int& error) {
    error = ENOSYS;
    return {};
}

std::vector<std::string> listFolder(const Handle&, int& error) {
    error = ENOSYS;
    return {};
}

Handle createTemporaryFile(const Handle&, unsigned, std::string&, int& error) {
    error = ENOSYS;
    return {};
}

Handle createCopyFile(const Handle&, unsigned, std::string&, int& error) {
    error = ENOSYS;
    return {};
}

int linkUnnamedAt(const Handle&, const Handle&, const std::string&) {
    return ENOSYS;
}

int linkUnnamedAsTemporary(const Handle&, const Handle&, std::string&) {
    return ENOSYS;
}

bool isTemporaryName(const std::string&) {
    return false;
}

void allowUnnamedFiles(bool) {}

Handle createFileAt(const Handle&, const std::string&, unsigned, int& error) {
    error = ENOSYS;
    return {};
}

int createTemporaryFolder(const Handle&, std::string&) {
    return ENOSYS;
}

int createFolder(const Handle&, const std::string&) {
    return ENOSYS;
}

int copyLink(const Handle&, const std::string&, const Handle&) {
    return ENOSYS;
}

int copyData(const Handle&, const Handle&, const DataProgress&) {
    return ENOSYS;
}

int writeAll(const Handle&, const char*, std::int64_t) {
    return ENOSYS;
}

int renameAt(const Handle&, const std::string&, const std::string&) {
    return ENOSYS;
}

int renameNewAt(const Handle&, const std::string&, const std::string&) {
    return ENOSYS;
}

int removeTreeAt(const Handle&, const std::string&) {
    return ENOSYS;
}

QString errorText(int error) {
    return error == ENOSYS ? QStringLiteral("Not implemented on this system") : QString::number(error);
}

} // namespace fileio
