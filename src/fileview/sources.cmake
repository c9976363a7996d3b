# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
# The file view of the store folder: the list and report views, selection, drag-out.
target_sources(ledgewin_core PRIVATE
    fileview/FileListAccessible.cpp
    fileview/FileListAccessible.h
    fileview/FileOffer.cpp
    fileview/FileOffer.h
    fileview/ShellListView.cpp
    fileview/ShellListView.h
    fileview/UniformCells.cpp
    fileview/UniformCells.h
    fileview/ViewStyle.cpp
    fileview/ViewStyle.h
)
