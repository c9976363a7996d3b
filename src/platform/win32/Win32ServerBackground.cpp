// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "platform/ServerBackground.h"

// Windows has no server-side window background: what a resize uncovers is the window's own
// WM_ERASEBKGND, which Qt answers, so there is nothing to set.
bool setServerBackground(QWidget&, const QColor&) {
    return false;
}

void clearServerBackground(QWidget&) {}
