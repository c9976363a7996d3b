# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
# In the optimized builds unused functions and data are left out at link time and relative relocations
# are packed; the code keeps the build type's optimisation level.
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
