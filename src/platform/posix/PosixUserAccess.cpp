/*
 * Both answers go by the real user id, which access() checks too, not the effective one.
 */
#include "platform/UserAccess.h"

#include <QFile>

#include <unistd.h>

namespace platform {

QString userKey() {
    return QString::number(::getuid());
}

bool mayWriteInto(const QString& folder) {
    return ::access(QFile::encodeName(folder).constData(), W_OK) == 0;
}

} // namespace platform
