target_sources(ledgewin_core PRIVATE
    app/AppIcon.cpp
    app/AppIcon.h
    app/BarLayout.cpp
    app/BarLayout.h
    app/BarMenuTrigger.cpp
    app/BarMenuTrigger.h
    app/CommandMenu.cpp
    app/CommandMenu.h
    app/EdgeForm.cpp
    app/EdgeForm.h
    app/Startup.cpp
    app/Startup.h
    app/TrayIcon.cpp
    app/TrayIcon.h
)
