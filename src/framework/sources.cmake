# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
target_sources(ledgewin_core PRIVATE
    framework/Application.cpp
    framework/Application.h
    framework/ControlEvents.cpp
    framework/ControlEvents.h
    framework/Cursors.h
    framework/Errors.h
    framework/Form.cpp
    framework/Form.h
    framework/HandlerSlot.h
    framework/Panel.cpp
    framework/Panel.h
    framework/ScreenSource.cpp
    framework/ScreenSource.h
    framework/Timer.cpp
    framework/Timer.h
    framework/Types.h
    framework/VirtualKeys.h
    framework/UserFeedback.cpp
    framework/UserFeedback.h
)
