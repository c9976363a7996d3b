// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "platform/BoundedReadOutcome.h"

#include <utility>

namespace AtomicFileUpdate {

// Sorts a finished read into one of three states; a failure sets the reason and leaves
// content.text alone, and the stamp is never touched.
void settleRead(Content& content, std::optional<QByteArray> text, qint64 maxSize,
                QString (*systemMessage)()) {
    if (!text) {
        content.state = State::Unreadable;
        content.reason = systemMessage();
        return;
    }
    // With maxSize 10, 10 bytes pass and an eleventh is refused.
    if (text->size() > maxSize) {
        content.state = State::Unusable;
        content.reason = QStringLiteral("it grew past %1 bytes while being read").arg(maxSize);
        return;
    }
    content.state = State::Readable;
    content.text = std::move(*text);
}

} // namespace AtomicFileUpdate
