// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// What a bounded read of a file came to, the same on every system (AtomicFileUpdate.h's read).

#include "platform/AtomicFileUpdate.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace AtomicFileUpdate {

// Completes `content`, of a file that was fit to read when opened, with what a read of at most
// maxSize + 1 bytes gave: no text (the read failed: Unreadable, for the reason systemMessage() gives,
// asked at once), more than maxSize bytes (the file grew while being read: Unusable), else the text
// (Readable).
void settleRead(Content& content, std::optional<QByteArray> text, qint64 maxSize, QString (*systemMessage)());

} // namespace AtomicFileUpdate
