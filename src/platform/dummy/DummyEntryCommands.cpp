/*
 * Renames entries and moves them to the trash through Qt's file calls, turning the results into an
 * error number or a text.
 */
#include "platform/EntryCommands.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

namespace platform {

int renameWithoutReplacing(const QString& from, const QString& to) {
    const QFileInfo target(to);
    // exists() follows links, so a link that leads nowhere needs isSymLink().
    if (target.exists() || target.isSymLink())
        return EEXIST;
    return QFile::rename(from, to) ? 0 : EACCES;
}

bool moveToTrash(const QString& path, QString& reason) {
    QFile entry(path);
    if (entry.moveToTrash())
        return true;
    reason = entry.errorString();
    return false;
}

} // namespace platform
