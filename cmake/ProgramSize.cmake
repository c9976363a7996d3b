# A smaller program in the optimized builds: the whole of it is mapped when it starts, so every page
# it does not have is memory the bar does not hold and a fault it does not take. Unused functions and
# data are left out at link time, relative relocations are packed, and the code that runs once or per
# user action (windows, menus, settings, drops, start-up) is built for size. The sources whose loops run
# over every file of a folder or every line of a text keep the build type's level: they are built for
# speed (the store listing and text box benchmarks measure them).
include(CheckLinkerFlag)

if(NOT CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
    return()
endif()

add_compile_options(-ffunction-sections -fdata-sections)
add_link_options(-Wl,--gc-sections -Wl,-O1)
check_linker_flag(CXX -Wl,-z,pack-relative-relocs LEDGEWIN_LINKER_PACKS_RELOCS)
if(LEDGEWIN_LINKER_PACKS_RELOCS)
    add_link_options(-Wl,-z,pack-relative-relocs)
endif()

set(LEDGEWIN_SPEED_SOURCES
    store/FolderLister.cpp store/SortKeyMaker.cpp store/NameCollation.cpp store/StoreFolderModel.cpp
    store/SafeCopy.cpp platform/posix/PosixFolderWatch.cpp platform/posix/PosixFileTransfer.cpp
    textbox/TextDocument.cpp textbox/WordScan.cpp textbox/TextView.cpp)

# ledgewin_size_optimize(TARGET): builds TARGET's own C++ sources for size, but for the speed sources.
function(ledgewin_size_optimize target)
    get_target_property(sources ${target} SOURCES)
    foreach(source IN LISTS sources)
        if(source MATCHES "\\.cpp$" AND NOT source IN_LIST LEDGEWIN_SPEED_SOURCES)
            set_property(SOURCE ${source} TARGET_DIRECTORY ${target} APPEND PROPERTY COMPILE_OPTIONS -Os)
        endif()
    endforeach()
endfunction()
