// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// Not yet written for Windows: files read as unreadable and every write is refused, so the settings and
// the notes keep what they had.
#include "platform/AtomicFileUpdate.h"

namespace AtomicFileUpdate {

std::optional<Stamp> stamp(const QString&) {
    return std::nullopt;
}

Content read(const QString&, qint64) {
    Content content;
    content.state = State::Unreadable;
    content.reason = QStringLiteral("not implemented on this system");
    return content;
}

bool update(const QString&, const std::function<QByteArray(const std::optional<QByteArray>&)>&,
            std::chrono::milliseconds) {
    return false;
}

bool replace(const QString&, const QByteArray&, std::chrono::milliseconds) {
    return false;
}

bool createNew(const QString&, const QByteArray&) {
    return false;
}

} // namespace AtomicFileUpdate
