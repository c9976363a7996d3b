// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// The program's name as the user sees it: window title, tray tooltip, messages.

inline constexpr char kApplicationTitle[] = "Ledgewin";
