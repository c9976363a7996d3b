# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
# The drops on the bar: from the drag to the copies and the one message about them.
target_sources(ledgewin_core PRIVATE
    drops/CopyFeeder.cpp
    drops/CopyFeeder.h
    drops/DirectSave.cpp
    drops/DirectSave.h
    drops/DragEnterWatch.cpp
    drops/DragEnterWatch.h
    drops/DropDecodeQueue.cpp
    drops/DropDecodeQueue.h
    drops/DropDecoder.cpp
    drops/DropDecoder.h
    drops/DropEffect.cpp
    drops/DropEffect.h
    drops/DropHandler.cpp
    drops/DropHandler.h
    drops/DropPayload.cpp
    drops/DropPayload.h
    drops/DropReporter.cpp
    drops/DropReporter.h
    drops/DropSite.cpp
    drops/DropSite.h
    drops/DropSummary.cpp
    drops/DropSummary.h
    drops/StoreDrops.cpp
    drops/StoreDrops.h
    drops/UnreadableDrop.cpp
    drops/UnreadableDrop.h
)
