// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "platform/DirectSave.h"

namespace platform {

void followDragSources() {}

std::optional<QByteArray> directSaveProposal() {
    return std::nullopt;
}

bool answerDirectSave(const QByteArray&) {
    return false;
}

} // namespace platform
