# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
# One block per interface: its header, the parts all systems share, and the bodies for Linux (posix/,
# x11/, dbus/) or for Windows (win32/).
if(WIN32)
    set(LEDGEWIN_PLATFORM WINDOWS)
elseif(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    set(LEDGEWIN_PLATFORM LINUX)
else()
    message(FATAL_ERROR "Ledgewin builds for Linux and Windows, not for ${CMAKE_SYSTEM_NAME}")
endif()

# ledgewin_platform_sources(SHARED files... LINUX files... WINDOWS files...): adds the shared files and
# those of the system being built for, all named relative to this folder.
function(ledgewin_platform_sources)
    cmake_parse_arguments(PARSE_ARGV 0 arg "" "" "SHARED;LINUX;WINDOWS")
    list(TRANSFORM arg_SHARED PREPEND platform/)
    list(TRANSFORM arg_${LEDGEWIN_PLATFORM} PREPEND platform/ OUTPUT_VARIABLE chosen)
    target_sources(ledgewin_core PRIVATE ${arg_SHARED} ${chosen})
endfunction()

# The bar's window on the desktop: kept off the task bar, docked, the work areas and panels beside it;
# the display's answer at start; the window's shape and background as the server paints them; the
# selection's time stamp. On X: xcb, and Qt's native interface for its X11 clock
# (qpa/qplatformnativeinterface.h).
ledgewin_platform_sources(SHARED PanelStruts.h DesktopFacts.h WindowPlatform.h
                          LINUX x11/X11WindowPlatform.cpp WINDOWS win32/Win32WindowPlatform.cpp)
ledgewin_platform_sources(SHARED DisplayProbe.h LINUX x11/X11DisplayProbe.cpp WINDOWS win32/Win32DisplayProbe.cpp)
ledgewin_platform_sources(SHARED SizeIndependentShape.h LINUX x11/SizeIndependentShape_x11.cpp
                          WINDOWS win32/Win32SizeIndependentShape.cpp)
ledgewin_platform_sources(SHARED ServerBackground.h LINUX x11/ServerBackground_x11.cpp
                          WINDOWS win32/Win32ServerBackground.cpp)
ledgewin_platform_sources(SHARED SelectionTime.h SelectionTime.cpp LINUX x11/SelectionTime_x11.cpp
                          WINDOWS win32/Win32SelectionTime.cpp)
# Drops whose source writes the file itself (XDND direct save; none on Windows).
ledgewin_platform_sources(SHARED DirectSave.h LINUX x11/DirectSave_x11.cpp WINDOWS win32/Win32DirectSave.cpp)
if(LEDGEWIN_PLATFORM STREQUAL "LINUX")
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(XCB REQUIRED IMPORTED_TARGET xcb xcb-shape)
    target_link_libraries(ledgewin_core PRIVATE PkgConfig::XCB Qt6::GuiPrivate)
endif()

# The file copies into the store folder.
ledgewin_platform_sources(SHARED FileTransfer.h FileHandle.cpp TemporaryName.h TemporaryName.cpp
                          LINUX posix/PosixFileTransfer.cpp WINDOWS win32/Win32FileTransfer.cpp)
# Strings and error texts between Qt and the wide Windows calls.
ledgewin_platform_sources(WINDOWS win32/WinText.h win32/WinText.cpp win32/WinSecurity.h win32/WinSecurity.cpp)
# Making the store folder.
ledgewin_platform_sources(SHARED MakeDirectory.h LINUX posix/PosixMakeDirectory.cpp WINDOWS win32/Win32MakeDirectory.cpp)
# The request to end the program.
ledgewin_platform_sources(SHARED TerminationSignals.h LINUX posix/PosixTerminationSignals.cpp
                          WINDOWS win32/Win32TerminationSignals.cpp)
# The channel on which a later start asks the running bar to come to the front.
ledgewin_platform_sources(SHARED LocalChannel.h LocalListener.cpp LocalChannelEnds.h RequestLines.h RequestLines.cpp
                          LINUX posix/PosixLocalChannel.cpp posix/PosixLocalChannelFolders.cpp posix/PosixLocalChannelFolders.h
                          WINDOWS win32/Win32LocalChannel.cpp win32/WinPipeOwner.h win32/WinPipeOwner.cpp)
# The time-out for the display connection's set-up at start.
ledgewin_platform_sources(SHARED WaitWatchdog.h LINUX posix/PosixWaitWatchdog.cpp WINDOWS win32/Win32WaitWatchdog.cpp)
# One heap for all threads.
ledgewin_platform_sources(SHARED MallocArenas.h LINUX posix/PosixMallocArenas.cpp WINDOWS win32/Win32MallocArenas.cpp)
# The store folder's listing and its change events by name (inotify on Linux).
ledgewin_platform_sources(SHARED FolderWatch.h NoFolderWatch.h NoFolderWatch.cpp LINUX posix/PosixFolderWatch.cpp
                          posix/PosixFolderEntries.cpp WINDOWS win32/Win32FolderWatch.cpp)
# File names as bytes (names that are not valid UTF-8 kept exactly).
ledgewin_platform_sources(SHARED NativeName.h NativeNameCoding.cpp ShownName.cpp Utf8Coding.h Utf8Coding.cpp
                          LINUX posix/PosixNativeName.cpp WINDOWS win32/Win32NativeName.cpp)
# The file view's rename and trash of one entry (GIO's trash on Linux: it takes a name's bytes, Qt's
# takes a string).
ledgewin_platform_sources(SHARED EntryCommands.h LINUX posix/PosixEntryCommands.cpp WINDOWS win32/Win32EntryCommands.cpp)
if(LEDGEWIN_PLATFORM STREQUAL "LINUX")
    pkg_check_modules(GIO REQUIRED IMPORTED_TARGET gio-2.0 gio-unix-2.0)
    target_link_libraries(ledgewin_core PRIVATE PkgConfig::GIO)
endif()
# The running user: who it is and where it may write.
ledgewin_platform_sources(SHARED UserAccess.h LINUX posix/PosixUserAccess.cpp WINDOWS win32/Win32UserAccess.cpp)
# The lock that makes one bar per set of files.
ledgewin_platform_sources(SHARED ExclusiveFileLock.h LINUX posix/PosixExclusiveFileLock.cpp
                          WINDOWS win32/Win32ExclusiveFileLock.cpp)
# Desktop notifications: the session bus's notification service on Linux, the tray icon's balloon on Windows.
ledgewin_platform_sources(SHARED DesktopNotifier.h LINUX dbus/DbusDesktopNotifier.cpp WINDOWS win32/Win32DesktopNotifier.cpp)
if(LEDGEWIN_PLATFORM STREQUAL "LINUX")
    find_package(Qt6 6.4 REQUIRED COMPONENTS DBus)
    target_link_libraries(ledgewin_core PRIVATE Qt6::DBus)
endif()
# Replacing a file in one step (write beside it, flush to disk, rename over it).
ledgewin_platform_sources(SHARED AtomicFileUpdate.h BoundedReadOutcome.h BoundedReadOutcome.cpp
                          LINUX posix/PosixAtomicFileUpdate.cpp WINDOWS win32/Win32AtomicFileUpdate.cpp)
# Starting the program at login (the XDG autostart entry, the Run key); opening items and web addresses
# through the shell; where the program's own files lie.
ledgewin_platform_sources(SHARED LoginStart.h LINUX xdg/XdgAutostart.cpp xdg/XdgAutostart.h
                          WINDOWS win32/Win32RunKeyLoginStart.cpp)
ledgewin_platform_sources(SHARED ShellOpen.h LINUX xdg/XdgShellOpen.cpp WINDOWS win32/Win32ShellOpen.cpp)
ledgewin_platform_sources(SHARED ProgramFolder.h LINUX xdg/XdgProgramFolder.cpp WINDOWS win32/Win32ProgramFolder.cpp)
# One registration with the accessibility bus: Qt's bridge alone, not GTK's too where Qt loads GTK.
ledgewin_platform_sources(SHARED OnlyQtAccessibilityBridge.h LINUX xdg/XdgOnlyQtAccessibilityBridge.cpp
                          WINDOWS win32/Win32OnlyQtAccessibilityBridge.cpp)
if(LEDGEWIN_PLATFORM STREQUAL "WINDOWS")
    target_link_libraries(ledgewin_core PRIVATE advapi32 shell32)
endif()
ledgewin_platform_sources(SHARED OwnFileIcons.h LINUX xdg/XdgOwnFileIcons.cpp WINDOWS win32/Win32OwnFileIcons.cpp)
