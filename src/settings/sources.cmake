# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
target_sources(ledgewin_core PRIVATE
    settings/IniFile.cpp
    settings/IniFile.h
    settings/IniText.cpp
    settings/IniText.h
    settings/SettingsStore.cpp
    settings/SettingsStore.h
    settings/WindowStateSaver.cpp
    settings/WindowStateSaver.h
)
