target_sources(ledgewin_core PRIVATE
    about/AboutPlacement.cpp
    about/AboutPlacement.h
    about/AboutWindow.cpp
    about/AboutWindow.h
)
