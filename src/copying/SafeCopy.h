// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once

#include "copying/CopyOutcome.h"

#include <QFileDevice>
#include <QString>

#include <atomic>
#include <functional>

class QIODevice;

// Called after each chunk with the bytes copied so far and the total (-1 when unknown).
using CopyProgress = std::function<void(qint64 done, qint64 total)>;

// How a copy runs beside others and still keeps their order (StoreCopier's turns). awaitEarlier()
// returns once every earlier copy has ended; awaitName() once every earlier copy to the same name has.
// A copy without a CopyTurn runs as if alone.
class CopyTurn {
public:
    virtual void awaitEarlier() = 0;
    virtual void awaitName() = 0;

protected:
    ~CopyTurn() = default;
};

// The largest file that is copied beside others: below this a copy's own steps (opening, creating,
// naming) cost more than its data, and copies side by side share them out; above it the data is what
// takes the time, and one disk copies one file at a time best.
constexpr qint64 kOverlapBytes = 256 * 1024;

// Copies the file or folder at request.source (or the request's content, when it has one) into
// request.folder under request.name.
//
// The data goes to a file of the store folder that has no name yet (where the file system has them;
// else a hidden temporary file) and takes the name only once it is complete, so a copy that fails, is
// cancelled or is killed leaves no partial entry behind. A folder goes to a hidden temporary folder. An
// older entry of that name goes to the desktop's trash just before the complete copy replaces it in one
// rename; when it cannot, it stays as it was and the new copy is dropped. A request that asks for the
// next free name (a paste) never replaces anything: it takes "name (2).ext", "name (3).ext", ... The copy
// gets the mode a new file gets under the user's umask, keeping only the execute bits of the source (a
// dropped program stays runnable, a set-id bit never comes along). Nothing created by name follows a symbolic
// link.
//
// A folder is copied as a whole tree: links inside it are copied as links (never followed), special
// files (FIFOs, sockets, devices) and unreadable entries are left out and listed in the outcome.
//
// With a turn, a regular file larger than kOverlapBytes and a folder wait for every earlier copy before
// they copy; every entry waits for the earlier copies to its name (a paste: for every earlier copy)
// before it takes its name.
CopyOutcome copyIntoFolder(const CopyRequest& request, const CopyProgress& progress = {},
                           const std::atomic_bool* cancel = nullptr, CopyTurn* turn = nullptr);

// The same for data read from an open device, up to its end; total is the expected size or -1, and of
// permissions only the execute bits count.
CopyOutcome copyDeviceIntoFolder(QIODevice& source, qint64 total, QFileDevice::Permissions permissions,
                                 const CopyRequest& request, const CopyProgress& progress = {},
                                 const std::atomic_bool* cancel = nullptr, CopyTurn* turn = nullptr);

// The mode a copy asks for when it is created (the system then applies the umask).
unsigned requestedCopyMode(unsigned sourceMode);
