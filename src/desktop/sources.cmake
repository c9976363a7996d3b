# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
# What the desktop allows: monitor work areas and whether the bar can dock.
target_sources(ledgewin_core PRIVATE
    desktop/DockingPlan.cpp
    desktop/DockingPlan.h
    desktop/MonitorWorkArea.cpp
    desktop/MonitorWorkArea.h
)
