# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
target_sources(ledgewin_core PRIVATE
    app/AppIcon.cpp
    app/AppIcon.h
    app/AutostartItem.cpp
    app/AutostartItem.h
    app/BarLayout.cpp
    app/BarLayout.h
    app/BarMenuTrigger.cpp
    app/BarMenuTrigger.h
    app/CommandMenu.cpp
    app/CommandMenu.h
    app/ApplicationTitle.h
    app/EdgeForm.cpp
    app/EdgeForm.h
    app/FilePlaces.cpp
    app/FilePlaces.h
    app/FileViewPaste.cpp
    app/FileViewPaste.h
    app/NotesFile.cpp
    app/NotesFile.h
    app/NotesKeeper.cpp
    app/NotesKeeper.h
    app/SingleInstance.cpp
    app/SingleInstance.h
    app/Startup.cpp
    app/Startup.h
    app/TrayIcon.cpp
    app/TrayIcon.h
)
