// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once

#include "copying/CopyRequest.h"

#include <QString>
#include <QStringList>

// How one copy into the store folder ended, and what the user is told about it.
struct CopyOutcome final {
    enum class Result {
        Copied,    // the file or folder is in the store under its name
        Failed,    // nothing was copied; reason says why
        KeptOlder, // copied, but the older entry of that name could not go to the trash: both kept as
                   // they were, the new copy dropped
        Cancelled, // stopped before the end (the program is closing); nothing left behind
    };

    CopyRequest request;
    Result result = Result::Failed;
    bool folder = false;   // the source was a folder, copied as a whole tree
    bool replaced = false; // an older entry of that name went to the trash
    QString reason;        // why a copy failed, in the system's words
    QStringList skipped;   // what a folder's copy left out, "path inside the folder: why"

    bool copied() const { return result == Result::Copied; }
    friend bool operator==(const CopyOutcome&, const CopyOutcome&) = default;
};

// At most this many lines of a notification list single entries: more make it taller than the screen's
// corner holds.
constexpr qsizetype kNotificationDetailLines = 8;

// The short message for the bar's title line; empty when there is nothing to tell (a plain copy, or
// one cancelled because the program is closing).
QString outcomeMessage(const CopyOutcome& outcome);

// The longer text of a desktop notification: the message, then what a folder's copy left out (at most
// a few lines, then how many more).
QString outcomeDetails(const CopyOutcome& outcome);
