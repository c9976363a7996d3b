# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
# The copies into the store folder, off the GUI thread, under the store's name rules.
target_sources(ledgewin_core PRIVATE
    copying/CopyOutcome.cpp
    copying/CopyOutcome.h
    copying/CopyRequest.cpp
    copying/CopyRequest.h
    copying/CopyTurns.cpp
    copying/CopyTurns.h
    copying/SafeCopy.cpp
    copying/SafeCopy.h
    copying/StoreCopier.cpp
    copying/StoreCopier.h
)
