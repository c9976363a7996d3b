#pragma once
// Who the running user is and whether they may write into a folder, as the system decides it.
// One implementation per system (posix/, dummy/), chosen at build time.

#include <QString>

namespace platform {

// A short text that tells this machine's users apart (the user id), for names that must not be
// shared between users, such as a local socket's.
QString userKey();

// Whether the running user may make entries in FOLDER, as the system decides it: its permissions, a
// read-only mount, and root's rights all count.
bool mayWriteInto(const QString& folder);

} // namespace platform
