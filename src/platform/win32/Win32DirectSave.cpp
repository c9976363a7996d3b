// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "platform/DirectSave.h"

// Windows drops come through OLE, where a source that writes its own file offers it as a file: no
// exchange of its own is needed.

namespace platform {

void followDragSources() {}

std::optional<QByteArray> directSaveProposal() {
    return std::nullopt;
}

bool answerDirectSave(const QByteArray&) {
    return false;
}

} // namespace platform
