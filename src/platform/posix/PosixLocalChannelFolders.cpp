// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "platform/posix/PosixLocalChannelFolders.h"

#include "platform/UserAccess.h"

#include <QDir>
#include <QFileInfo>

namespace platform::posix {

namespace {

// Works out where the user's sockets may live from XDG_RUNTIME_DIR, the temporary folder and the
// cache folder. One function builds the ordered list from the environment, and the other walks
// that same list until a folder proves private, so a sender that tries every entry also tries the
// one a listener chose. A variable that is unset, empty or relative counts as absent, and its
// candidate drops out.
QString absoluteFromEnvironment(const char* variable) {
    const QString value = qEnvironmentVariable(variable);
    return QDir::isAbsolutePath(value) ? QDir::cleanPath(value) : QString();
}

// With HOME=/home/a and no absolute XDG_CACHE_HOME this gives /home/a/.cache; empty when neither
// variable helps.
QString cacheHome() {
    const QString cache = absoluteFromEnvironment("XDG_CACHE_HOME");
    if (!cache.isEmpty())
        return cache;
    const QString home = absoluteFromEnvironment("HOME");
    return home.isEmpty() ? QString() : home + QStringLiteral("/.cache");
}

QString describe(FolderPrivacy privacy) {
    switch (privacy) {
    case FolderPrivacy::Private:
        return {};
    case FolderPrivacy::Missing:
        return QStringLiteral("is missing");
    case FolderPrivacy::NotAFolder:
        return QStringLiteral("is not a folder");
    case FolderPrivacy::OtherOwner:
        return QStringLiteral("belongs to another user");
    case FolderPrivacy::OpenToOthers:
        return QStringLiteral("is open to other users");
    case FolderPrivacy::NotMade:
        return QStringLiteral("cannot be made");
    case FolderPrivacy::Unknown:
        break;
    }
    return QStringLiteral("cannot be looked at");
}

} // namespace

QStringList localSocketFolders() {
    QStringList folders;
    if (const QString runtime = absoluteFromEnvironment("XDG_RUNTIME_DIR"); !runtime.isEmpty())
        folders << runtime;
    folders << QDir::tempPath() + QStringLiteral("/ledgewin-") + userKey();
    if (const QString cache = cacheHome(); !cache.isEmpty())
        folders << cache + QStringLiteral("/ledgewin");
    return folders;
}

QString makeLocalSocketFolder(QString& why) {
    QStringList problems;
    const QString runtime = absoluteFromEnvironment("XDG_RUNTIME_DIR");
    const QString cache = cacheHome();
    for (const QString& folder : localSocketFolders()) {
        FolderPrivacy privacy;
        // Without a runtime folder `runtime` is empty and equals no candidate.
        if (folder == runtime) {
            privacy = folderPrivacy(folder); // the session makes it: never made or changed here
        } else {
            // makePrivateFolder makes one level only, so the parent of the cache candidate has to
            // exist first.
            if (!cache.isEmpty() && QFileInfo(folder).path() == cache)
                QDir().mkpath(cache); // as any program that caches makes it
            privacy = makePrivateFolder(folder);
        }
        if (privacy == FolderPrivacy::Private)
            return folder;
        problems << folder + QLatin1Char(' ') + describe(privacy);
    }
    // Reached only when no candidate was private; on success `why` stays untouched.
    why = problems.join(QStringLiteral("; "));
    return {};
}

} // namespace platform::posix
