# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
# Opening an item of the file view with its default action.
target_sources(ledgewin_core PRIVATE
    launching/ItemLauncher.cpp
    launching/ItemLauncher.h
)
