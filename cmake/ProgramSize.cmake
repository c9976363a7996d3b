# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
# A smaller program in the optimized builds: the whole of it is mapped when it starts, so every page
# it does not have is memory the bar does not hold and a fault it does not take. Unused functions and
# data are left out at link time, relative relocations are packed, and the code is built for size. The
# sources whose own loops do the work per file name or per line of text (sort keys, collation, the text
# box's document and scanning) keep the build type's level: they are built for speed (the store listing
# and text box benchmarks measure them). The lister, the store model and the copies spend their time in
# system calls and in Qt's containers: built for size, they list and copy as fast.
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
    listing/SortKeyMaker.cpp listing/NameCollation.cpp platform/posix/PosixFolderWatch.cpp textbox/TextDocument.cpp
    textbox/WordScan.cpp textbox/TextView.cpp)

# ledgewin_size_optimize(TARGET): builds TARGET's C++ sources for size, the generated ones (meta-object
# code, resources) included, but for the speed sources, which keep the build type's level.
function(ledgewin_size_optimize target)
    string(TOUPPER "${CMAKE_BUILD_TYPE}" type)
    string(REGEX MATCH "-O[0-9s]" level "${CMAKE_CXX_FLAGS_${type}}")
    target_compile_options(${target} PRIVATE -Os)
    get_target_property(sources ${target} SOURCES)
    foreach(source IN LISTS sources)
        if(level AND source IN_LIST LEDGEWIN_SPEED_SOURCES)
            set_property(SOURCE ${source} TARGET_DIRECTORY ${target} APPEND PROPERTY COMPILE_OPTIONS ${level})
        endif()
    endforeach()
endfunction()

# ledgewin_order_startup_functions(TARGET): links the functions that run at start, at rest and in the
# slides (cmake/startup-functions.ld, written by scripts/order-startup-functions.sh) ahead of the rest
# of the code. The kernel maps the pages around each page touched, so code spread over the whole
# executable made all of it resident; side by side it takes a few pages. GNU ld only: the fragment
# adds one output section to its default script (INSERT).
# ELF only: GNU ld for PE accepts the flag in a trial link and then crashes on the real one.
set(LEDGEWIN_STARTUP_FUNCTIONS ${CMAKE_CURRENT_LIST_DIR}/startup-functions.ld)
if(NOT WIN32)
    check_linker_flag(CXX "-Wl,-T,${LEDGEWIN_STARTUP_FUNCTIONS}" LEDGEWIN_LINKER_ORDERS_FUNCTIONS)
endif()
function(ledgewin_order_startup_functions target)
    if(LEDGEWIN_LINKER_ORDERS_FUNCTIONS)
        target_link_options(${target} PRIVATE "-Wl,-T,${LEDGEWIN_STARTUP_FUNCTIONS}")
        set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${LEDGEWIN_STARTUP_FUNCTIONS})
    endif()
endfunction()
