// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// Windows: renames with MoveFileExW (never replacing), trashes to the Recycle Bin through the shell,
// opens and runs through the shell (ShellExecuteExW), and reads files with Qt.
#include "platform/EntryCommands.h"

#include "platform/win32/WinText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <windows.h>

#include <shellapi.h>

namespace platform {

namespace {

using win32::widePath;

// The file types the shell runs as programs.
bool isProgramSuffix(const QString& path) {
    static const QStringList kSuffixes = {QStringLiteral("exe"), QStringLiteral("com"), QStringLiteral("bat"),
                                          QStringLiteral("cmd")};
    return kSuffixes.contains(QFileInfo(path).suffix().toLower());
}

bool shellOpen(const QString& path, const QString& workingDir) {
    const std::wstring file = widePath(path);
    const std::wstring folder = widePath(workingDir);
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
    info.lpVerb = L"open";
    info.lpFile = file.c_str();
    info.lpDirectory = workingDir.isEmpty() ? nullptr : folder.c_str();
    info.nShow = SW_SHOWNORMAL;
    return ShellExecuteExW(&info);
}

} // namespace

int renameWithoutReplacing(const QString& from, const QString& to) {
    // A rename stays in its folder: a name that reaches elsewhere is refused, as on any system.
    const QFileInfo source(from);
    const QFileInfo target(to);
    if (QDir::cleanPath(source.absolutePath())
            .compare(QDir::cleanPath(target.absolutePath()), Qt::CaseInsensitive) != 0)
        return ERROR_INVALID_NAME;
    if (!MoveFileExW(widePath(from).c_str(), widePath(to).c_str(), 0))
        return static_cast<int>(GetLastError());
    return 0;
}

bool moveToTrash(const QString& path, QString& reason) {
    // The shell wants a list of paths ended by an empty one; silent, no question, no error box.
    std::wstring from = widePath(QFileInfo(path).absoluteFilePath());
    from.push_back(L'\0');
    SHFILEOPSTRUCTW operation{};
    operation.wFunc = FO_DELETE;
    operation.pFrom = from.c_str();
    operation.fFlags = FOF_ALLOWUNDO | FOF_NOCONFIRMATION | FOF_SILENT | FOF_NOERRORUI;
    const int result = SHFileOperationW(&operation);
    if (result == 0 && !operation.fAnyOperationsAborted)
        return true;
    reason = result == 0 ? QStringLiteral("the move to the Recycle Bin was stopped")
                         : win32::systemMessage(static_cast<unsigned long>(result));
    return false;
}

bool openWithDefaultApplication(const QString& path, const QString& workingDir) {
    return shellOpen(path, workingDir);
}

bool launchDesktopEntry(const QString&, const QString&) {
    return false; // no launcher files of that kind here
}

DesktopEntryLook desktopEntryLook(const QString&) {
    return {};
}

bool isExecutableFile(const QString& path) {
    return QFileInfo(path).isFile() && isProgramSuffix(path);
}

bool markExecutable(const QString& path) {
    return isExecutableFile(path); // what may run is told by the name, not a mode
}

QByteArray fileHead(const QString& path, qsizetype bytes) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(bytes) : QByteArray();
}

bool startProgram(const QString& program, const QStringList& arguments, const QString& workingDir) {
    return QProcess::startDetached(program, arguments, workingDir);
}

} // namespace platform
