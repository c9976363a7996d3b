// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "platform/ServerBackground.h"

bool setServerBackground(QWidget&, const QColor&) {
    return false;
}

void clearServerBackground(QWidget&) {}
