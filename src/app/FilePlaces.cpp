// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "app/FilePlaces.h"

#include "platform/ProgramFolder.h"
#include "platform/UserAccess.h"
#include "settings/IniFile.h"
#include "store/StoreFolder.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The XDG rule: a variable that is unset, empty or not an absolute path is ignored.
QString xdgFolder(const QString& value, const QString& home, const char* fallback) {
    // A leading slash is the whole test for an absolute path, so an empty value and one such as
    // "conf" both fall through to the folder under home.
    if (value.startsWith(QLatin1Char('/')))
        return QDir::cleanPath(value);
    return QDir::cleanPath(home + QLatin1Char('/') + QLatin1String(fallback));
}

} // namespace

// Cuts only a lower-case ".ini" at the very end: "/a/ledgewin.ini" gives "/a/ledgewin.notes.txt",
// while "/a/conf" gives "/a/conf.notes.txt".
QString FilePlaces::notesFileFor(const QString& settingsFile) {
    QString base = settingsFile;
    if (base.endsWith(QStringLiteral(".ini")))
        base.chop(4);
    return base + QStringLiteral(".notes.txt");
}

QString FilePlaces::settingsFolder() const {
    return QFileInfo(settingsFile).absolutePath();
}

FilePlaces FilePlaces::decide(const Inputs& in) {
    FilePlaces places;
    // A writable folder alone does not decide it: root may write into a system bin folder, and the
    // installed check still sends that start to the XDG folders.
    if (in.besideProgramAlways || (in.folderWritable && !in.installed)) {
        places.settingsFile = IniFile::pathForExecutable(in.exePath);
        places.storeFolder = tempDirFor(in.exePath);
    } else {
        // With both variables unset and home "/home/u", the settings go to
        // "/home/u/.config/ledgewin/ledgewin.ini" and the store folder is
        // "/home/u/.local/share/ledgewin/lwTemp".
        const QString config = xdgFolder(in.xdgConfigHome, in.home, ".config") + QStringLiteral("/ledgewin");
        const QString data = xdgFolder(in.xdgDataHome, in.home, ".local/share") + QStringLiteral("/ledgewin");
        places.settingsFile = config + QStringLiteral("/ledgewin.ini");
        places.storeFolder = data + QStringLiteral("/lwTemp");
        places.inXdgFolders = true;
    }
    // Derived after either branch, so the notes lie beside whichever settings file was chosen.
    places.notesFile = notesFileFor(places.settingsFile);
    return places;
}

FilePlaces::Inputs FilePlaces::inputsFor(const QString& exePath) {
    const QFileInfo exe(exePath);
    const QString folder = exe.absolutePath();
    const QDir dir(folder);
    // An installed program: <prefix>/bin/<name> with <prefix>/share/applications/ledgewin.desktop.
    const bool installed =
        dir.dirName() == QStringLiteral("bin") &&
        QFileInfo::exists(folder + QStringLiteral("/../share/applications/ledgewin.desktop"));
    // Filled by position: the order must match the fields of Inputs, since two swapped strings or
    // flags would still compile.
    return {exe.absoluteFilePath(),
            platform::mayWriteInto(folder),
            installed,
            qEnvironmentVariable("XDG_CONFIG_HOME"),
            qEnvironmentVariable("XDG_DATA_HOME"),
            QDir::homePath(),
            platform::keepsFilesBesideProgram()};
}
