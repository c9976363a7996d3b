target_sources(ledgewin_core PRIVATE
    app/EdgeForm.cpp
    app/EdgeForm.h
    app/Startup.cpp
    app/Startup.h
)
