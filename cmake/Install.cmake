# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
# Installed like a desktop program: the program in bin/, its desktop entry, the icon at its sizes and as
# SVG, and the AppStream metainfo, under the prefix. An installed program keeps the user's files in the
# XDG folders (it finds its desktop entry in <prefix>/share/applications).
include(GNUInstallDirs)

install(TARGETS ledgewin RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/resources/ledgewin.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/resources/local.ledgewin.Ledgewin.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 32 48)
    install(FILES ${PROJECT_SOURCE_DIR}/resources/ledgewin-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ledgewin.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/resources/ledgewin.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The package's documents as Debian wants them: the licence as a machine-readable copyright file (made
# from LICENSE), the changelog and the manual page compressed without a time stamp, and the lintian
# overrides.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
string(REGEX REPLACE "^[^\n]*\n\n[^\n]*\n\n" "" licence "${licence}") # the title and copyright lines
string(STRIP "${licence}" licence)
string(REPLACE "\n\n" "\n.\n" licence "${licence}")
string(REPLACE "\n" "\n " licence "${licence}")
file(WRITE ${PROJECT_BINARY_DIR}/package/copyright
     "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
     "Upstream-Name: Ledgewin\n"
     "Upstream-Contact: Ledgewin developers <dev@ledgewin.local>\n\n"
     "Files: *\nCopyright: 2026 The Ledgewin developers\nLicense: MIT\n\n"
     "License: MIT\n ${licence}\n")
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${PROJECT_BINARY_DIR}/package/changelog @ONLY)
set(package_docs ${PROJECT_BINARY_DIR}/package/changelog.gz ${PROJECT_BINARY_DIR}/package/ledgewin.1.gz)
add_custom_command(
    OUTPUT ${package_docs}
    COMMAND gzip -9nc ${PROJECT_BINARY_DIR}/package/changelog > ${PROJECT_BINARY_DIR}/package/changelog.gz
    COMMAND gzip -9nc ${PROJECT_SOURCE_DIR}/packaging/ledgewin.1 > ${PROJECT_BINARY_DIR}/package/ledgewin.1.gz
    DEPENDS ${PROJECT_BINARY_DIR}/package/changelog ${PROJECT_SOURCE_DIR}/packaging/ledgewin.1
    VERBATIM)
add_custom_target(ledgewin_package_docs ALL DEPENDS ${package_docs})
install(FILES ${PROJECT_BINARY_DIR}/package/copyright ${PROJECT_BINARY_DIR}/package/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/ledgewin)
install(FILES ${PROJECT_BINARY_DIR}/package/ledgewin.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME ledgewin)

# The Debian package (cpack -G DEB in the build folder). dpkg-shlibdeps (dpkg-dev) finds the libraries'
# packages; the X platform plugin is loaded at run time, so its package is named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ledgewin)
set(CPACK_PACKAGE_VENDOR "Ledgewin developers")
set(CPACK_PACKAGE_CONTACT "Ledgewin developers <dev@ledgewin.local>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "edge bar for scratch text and often-used files")
set(CPACK_PACKAGE_DESCRIPTION
    "A small always-on-top bar along one screen edge that closes to a thin strip.\nIt holds a scratch text box that is kept between runs and a shelf of files\ndropped on it.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core")
include(CPack)
