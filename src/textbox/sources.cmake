# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
# Sources of this subsystem are listed here.
target_sources(ledgewin_core PRIVATE
    textbox/LineEnds.cpp
    textbox/LineEnds.h
    textbox/TextDocument.cpp
    textbox/TextDocument.h
    textbox/TextView.cpp
    textbox/TextViewInput.cpp
    textbox/TextView.h
    textbox/TextViewAccessible.cpp
    textbox/TextViewAccessible.h
    textbox/WordScan.cpp
    textbox/WordScan.h
)
