# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
# The title line, where the bar's messages show.
target_sources(ledgewin_core PRIVATE
    titleline/TitleLine.cpp
    titleline/TitleLine.h
)
