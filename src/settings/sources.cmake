target_sources(ledgewin_core PRIVATE
    settings/AtomicFileUpdate.h
    settings/AtomicFileUpdate_posix.cpp
    settings/IniFile.cpp
    settings/IniFile.h
    settings/IniText.cpp
    settings/IniText.h
    settings/SettingsStore.h
    settings/WindowStateSaver.cpp
    settings/WindowStateSaver.h
)
