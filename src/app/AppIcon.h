// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// The application's icon, an open yellow folder with a blue star rising out of it, at 16, 32 and 48
// pixels. Both windows and the notification-area icon show it.

#include <QIcon>
#include <QImage>

#include <array>

inline constexpr std::array kAppIconSizes{16, 32, 48};

QIcon appIcon();

// The icon at one of kAppIconSizes (a null image for any other size).
QImage appIconImage(int size);
