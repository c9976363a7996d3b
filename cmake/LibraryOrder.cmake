# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
# The order in which the program names its libraries. At start the dynamic linker resolves every symbol
# reference of every library it loads (some 12,000 for the bar, nearly all of them Qt's references to
# Qt Core, the C library and the C++ library) by searching one list: the program, then the libraries it
# names in the order it names them, then theirs. Each library passed on the way costs a look at its
# hash table, so the program names first the libraries where most searches end. bench/instructions
# counts the start with and without it: 71.3 against 69.9 M instructions to the mapped bar.
#
# Left as the toolchain has it in the sanitizer builds, whose runtimes want to come first themselves.
set(LEDGEWIN_LIBRARY_ORDER "")
if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND NOT LEDGEWIN_SANITIZE AND NOT LEDGEWIN_TSAN AND NOT LEDGEWIN_FUZZ)
    # Paths and -l:file names keep their place on the link line: CMake moves an imported target behind
    # those that depend on it (Qt Core would come last), and the compiler driver moves a plain -lc to
    # the end.
    set(LEDGEWIN_LIBRARY_ORDER $<TARGET_LINKER_FILE:Qt6::Core> -Wl,-l:libc.so.6 stdc++
                               $<TARGET_LINKER_FILE:Qt6::Gui>)
endif()

# ledgewin_order_libraries(TARGET): TARGET names the libraries above first.
function(ledgewin_order_libraries target)
    if(LEDGEWIN_LIBRARY_ORDER)
        target_link_libraries(${target} PRIVATE ${LEDGEWIN_LIBRARY_ORDER})
    endif()
endfunction()
