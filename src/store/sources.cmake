# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
# The store folder itself: where it lies and making it at start-up.
target_sources(ledgewin_core PRIVATE
    store/StoreFolder.cpp
    store/StoreFolder.h
)
