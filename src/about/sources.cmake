# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
target_sources(ledgewin_core PRIVATE
    about/AboutPlacement.cpp
    about/AboutPlacement.h
    about/AboutWindow.cpp
    about/AboutWindow.h
)
