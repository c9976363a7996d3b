// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// Where the user's local sockets live: folders that only the user may enter, so that no one else can
// take a socket's name first or reach the socket. In order of preference: $XDG_RUNTIME_DIR (made by
// the session for the user), the user's own folder in the temporary folder (ledgewin-<uid>), and
// ledgewin/ in the user's cache folder for when someone else has taken that name.

#include <QString>
#include <QStringList>

namespace platform::posix {

// The candidate folders for this environment, most preferred first (none made or checked).
QStringList localSocketFolders();

// The first candidate folder that is the user's alone, made (0700) where that is missing and
// allowed; empty when there is none, and then `why` tells what was wrong with each.
QString makeLocalSocketFolder(QString& why);

} // namespace platform::posix
