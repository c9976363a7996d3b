/*
 * Creates a single folder, its mode 0777 cut by the umask; an existing path gives EEXIST.
 */
#include "platform/MakeDirectory.h"

#include <QFile>

#include <cerrno>
#include <sys/stat.h>

namespace platform {

int makeDirectory(const QString& path) {
    if (::mkdir(QFile::encodeName(path).constData(), 0777) == 0)
        return 0;
    return errno;
}

} // namespace platform
