// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "drops/DropEffect.h"

Qt::DropAction chooseDropAction(Qt::KeyboardModifiers keys, Qt::DropActions allowed) {
    const bool canCopy = allowed.testFlag(Qt::CopyAction);
    const bool canLink = allowed.testFlag(Qt::LinkAction);
    if (!canCopy && !canLink)
        return Qt::IgnoreAction;
    const bool preferLink = keys.testFlag(Qt::ShiftModifier) && keys.testFlag(Qt::ControlModifier);
    // The check above leaves at least one effect allowed, so both fallbacks pick something the
    // source offers: Shift+Ctrl over a source that allows only copy gives CopyAction.
    if (preferLink)
        return canLink ? Qt::LinkAction : Qt::CopyAction;
    return canCopy ? Qt::CopyAction : Qt::LinkAction;
}
