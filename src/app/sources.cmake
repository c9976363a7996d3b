target_sources(ledgewin_core PRIVATE
    app/AppIcon.cpp
    app/AppIcon.h
    app/CommandMenu.cpp
    app/CommandMenu.h
    app/TrayIcon.cpp
    app/TrayIcon.h
)
