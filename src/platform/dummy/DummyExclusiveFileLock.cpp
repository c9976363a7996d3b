#include "platform/ExclusiveFileLock.h"

namespace platform {

// Without file locks every start counts as the first one.
ExclusiveFileLock::Result ExclusiveFileLock::tryLock(const QString&) {
    return Result::Taken;
}

void ExclusiveFileLock::unlock() {}

} // namespace platform
