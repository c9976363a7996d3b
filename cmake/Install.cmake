# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
# Installed like a desktop program: the program in bin/, its desktop entry, the icon at its sizes and as
# SVG, and the AppStream metainfo, under the prefix. An installed program keeps the user's files in the
# XDG folders (it finds its desktop entry in <prefix>/share/applications).
include(GNUInstallDirs)

install(TARGETS ledgewin RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/resources/ledgewin.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/resources/local.ledgewin.Ledgewin.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 32 48)
    install(FILES ${CMAKE_SOURCE_DIR}/resources/ledgewin-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ledgewin.png)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/resources/ledgewin.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The Debian package (cpack -G DEB in the build folder). dpkg-shlibdeps (dpkg-dev) finds the libraries'
# packages; the X platform plugin is loaded at run time, so its package is named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ledgewin)
set(CPACK_PACKAGE_VENDOR "Ledgewin developers")
set(CPACK_PACKAGE_CONTACT "Ledgewin developers <dev@ledgewin.local>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "edge bar for scratch text and often-used files")
set(CPACK_PACKAGE_DESCRIPTION
    "A small always-on-top bar along one screen edge that closes to a thin strip. It holds a scratch\ntext box that is kept between runs and a shelf of files dropped on it.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core")
include(CPack)
