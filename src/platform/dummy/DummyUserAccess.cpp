#include "platform/UserAccess.h"

#include <QDir>
#include <QFileInfo>

namespace platform {

// Without a system of its own: the user's home folder names the user, and Qt reads the permissions.
QString userKey() {
    return QDir(QDir::homePath()).dirName();
}

bool mayWriteInto(const QString& folder) {
    return QFileInfo(folder).isWritable();
}

} // namespace platform
