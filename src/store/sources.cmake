# Sources of this subsystem are listed here.
target_sources(ledgewin_core PRIVATE
    store/DragEnterWatch.cpp
    store/DragEnterWatch.h
    store/DropDecoder.cpp
    store/DropDecoder.h
    store/DropEffect.cpp
    store/DropEffect.h
    store/DropHandler.cpp
    store/DropHandler.h
    store/DropSite.cpp
    store/DropSite.h
    store/ReplaceEvery.cpp
    store/ReplaceEvery.h
    store/SafeCopy.cpp
    store/SafeCopy.h
    store/StoreCopier.cpp
    store/StoreCopier.h
)
