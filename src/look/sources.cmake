# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
# The bar's look: its shading and colours, the file icons' theme.
target_sources(ledgewin_core PRIVATE
    look/BarColours.cpp
    look/BarColours.h
    look/FileIcon.cpp
    look/FileIcon.h
    look/GradientPanel.cpp
    look/GradientPanel.h
    look/IconTheme.cpp
    look/IconTheme.h
)
