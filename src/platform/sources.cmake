# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
target_sources(ledgewin_core PRIVATE platform/PanelStruts.h platform/DesktopFacts.h platform/WindowPlatform.h platform/DisplayProbe.h platform/SizeIndependentShape.h
                                     platform/ServerBackground.h platform/SelectionTime.h platform/SelectionTime.cpp)
if(UNIX AND NOT APPLE)
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(XCB REQUIRED IMPORTED_TARGET xcb xcb-shape)
    target_sources(ledgewin_core PRIVATE platform/x11/X11WindowPlatform.cpp platform/x11/X11DisplayProbe.cpp
                                         platform/x11/SizeIndependentShape_x11.cpp
                                         platform/x11/ServerBackground_x11.cpp
                                         platform/x11/SelectionTime_x11.cpp)
    # Qt's native interface for its X11 clock (qpa/qplatformnativeinterface.h).
    target_link_libraries(ledgewin_core PRIVATE PkgConfig::XCB Qt6::GuiPrivate)
else()
    target_sources(ledgewin_core PRIVATE platform/dummy/DummyWindowPlatform.cpp platform/dummy/DummyDisplayProbe.cpp
                                         platform/dummy/SizeIndependentShape_dummy.cpp
                                         platform/dummy/ServerBackground_dummy.cpp
                                         platform/dummy/SelectionTime_dummy.cpp)
endif()
# The file copies into the store folder, making the store folder, the request to end the program, the
# local socket on which a later start asks the running bar to come to the front, the time-out for the
# X connection set-up at start, and one heap for all threads.
target_sources(ledgewin_core PRIVATE platform/FileTransfer.h platform/FileHandle.cpp platform/TemporaryName.h
                                     platform/TemporaryName.cpp platform/MakeDirectory.h platform/TerminationSignals.h
                                     platform/LocalChannel.h platform/WaitWatchdog.h platform/MallocArenas.h)
if(UNIX)
    target_sources(ledgewin_core PRIVATE platform/posix/PosixFileTransfer.cpp platform/posix/PosixMakeDirectory.cpp
                                         platform/posix/PosixTerminationSignals.cpp
                                         platform/posix/PosixLocalChannel.cpp platform/posix/PosixLocalChannelFolders.cpp
                                         platform/posix/PosixLocalChannelFolders.h platform/posix/PosixWaitWatchdog.cpp
                                         platform/posix/PosixMallocArenas.cpp)
else()
    target_sources(ledgewin_core PRIVATE platform/dummy/DummyWaitWatchdog.cpp platform/dummy/DummyMallocArenas.cpp)
endif()
# The store folder's listing and its change events by name (inotify: Linux).
target_sources(ledgewin_core PRIVATE platform/FolderWatch.h platform/NoFolderWatch.h platform/NoFolderWatch.cpp)
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    target_sources(ledgewin_core PRIVATE platform/posix/PosixFolderWatch.cpp)
else()
    target_sources(ledgewin_core PRIVATE platform/dummy/DummyFolderWatch.cpp)
endif()
# File names as bytes (names that are not valid UTF-8 kept exactly), and the file view's rename and
# trash of one entry (GIO's trash: it takes a name's bytes, Qt's takes a string).
target_sources(ledgewin_core PRIVATE platform/NativeName.h platform/ShownName.cpp platform/EntryCommands.h)
if(UNIX)
    target_sources(ledgewin_core PRIVATE platform/posix/PosixNativeName.cpp)
else()
    target_sources(ledgewin_core PRIVATE platform/dummy/DummyNativeName.cpp)
endif()
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(GIO REQUIRED IMPORTED_TARGET gio-2.0 gio-unix-2.0)
    target_sources(ledgewin_core PRIVATE platform/posix/PosixEntryCommands.cpp)
    target_link_libraries(ledgewin_core PRIVATE PkgConfig::GIO)
else()
    target_sources(ledgewin_core PRIVATE platform/dummy/DummyEntryCommands.cpp)
endif()
# The running user: who it is and where it may write; the lock that makes one bar per set of files.
target_sources(ledgewin_core PRIVATE platform/UserAccess.h platform/ExclusiveFileLock.h)
if(UNIX)
    target_sources(ledgewin_core PRIVATE platform/posix/PosixUserAccess.cpp platform/posix/PosixExclusiveFileLock.cpp)
else()
    target_sources(ledgewin_core PRIVATE platform/dummy/DummyUserAccess.cpp platform/dummy/DummyExclusiveFileLock.cpp)
endif()
# The implementations for other systems are compiled here too, every file of dummy/ with the same
# warnings, so that they keep building while no one builds on those systems; nothing links them.
if(UNIX)
    file(GLOB LEDGEWIN_DUMMY_PLATFORM_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/platform/dummy/*.cpp)
    add_library(ledgewin_platform_dummy OBJECT ${LEDGEWIN_DUMMY_PLATFORM_SOURCES})
    target_include_directories(ledgewin_platform_dummy PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(ledgewin_platform_dummy PRIVATE Qt6::Core Qt6::Gui Qt6::Widgets ledgewin_warnings)
endif()
# Desktop notifications: the session bus's notification service on Linux.
target_sources(ledgewin_core PRIVATE platform/DesktopNotifier.h)
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    find_package(Qt6 6.4 REQUIRED COMPONENTS DBus)
    target_sources(ledgewin_core PRIVATE platform/dbus/DbusDesktopNotifier.cpp)
    target_link_libraries(ledgewin_core PRIVATE Qt6::DBus)
else()
    target_sources(ledgewin_core PRIVATE platform/dummy/DummyDesktopNotifier.cpp)
endif()
# Replacing a file in one step (write beside it, flush to disk, rename over it).
target_sources(ledgewin_core PRIVATE platform/AtomicFileUpdate.h)
if(UNIX)
    target_sources(ledgewin_core PRIVATE platform/posix/PosixAtomicFileUpdate.cpp)
endif()
