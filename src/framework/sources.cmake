target_sources(ledgewin_core PRIVATE
    framework/Application.cpp
    framework/Application.h
    framework/BarColours.cpp
    framework/BarColours.h
    framework/ControlEvents.cpp
    framework/ControlEvents.h
    framework/Cursors.h
    framework/DesktopNotifier.cpp
    framework/DesktopNotifier.h
    framework/DockingPlan.cpp
    framework/DockingPlan.h
    framework/Errors.h
    framework/Form.cpp
    framework/Form.h
    framework/GradientPanel.cpp
    framework/GradientPanel.h
    framework/HandlerSlot.h
    framework/IconTheme.cpp
    framework/IconTheme.h
    framework/MonitorWorkArea.cpp
    framework/MonitorWorkArea.h
    framework/Panel.cpp
    framework/Panel.h
    framework/ScreenSource.cpp
    framework/ScreenSource.h
    framework/ThreadOutbox.cpp
    framework/ThreadOutbox.h
    framework/TitleLine.cpp
    framework/TitleLine.h
    framework/Timer.cpp
    framework/Timer.h
    framework/Types.h
    framework/VirtualKeys.h
    framework/UserFeedback.cpp
    framework/UserFeedback.h
)
# Desktop notifications go over the session bus.
find_package(Qt6 6.4 REQUIRED COMPONENTS DBus)
target_link_libraries(ledgewin_core PRIVATE Qt6::DBus)
