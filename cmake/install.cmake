# Installing and packaging: the executable in bin/, the assets in
# share/orvane/ (found from the executable's own folder, so an installed tree
# can be moved), and a launcher entry with its icons.
include(GNUInstallDirs)

file(RELATIVE_PATH ORVANE_INSTALLED_ASSETS
  "/prefix/${CMAKE_INSTALL_BINDIR}" "/prefix/${CMAKE_INSTALL_DATADIR}/orvane")
target_compile_definitions(orvane PRIVATE
  ORVANE_INSTALLED_ASSETS="${ORVANE_INSTALLED_ASSETS}"
  ORVANE_BUILD_BIN_DIR="$<TARGET_FILE_DIR:orvane>")

install(TARGETS orvane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/orvane)
install(FILES desktop/orvane.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 64 128 256)
  install(FILES desktop/icons/orvane-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME orvane.png)
endforeach()

# cpack -G DEB from the build folder: orvane_VERSION_ARCH.deb.
set(CPACK_PACKAGE_NAME orvane)
set(CPACK_PACKAGE_VERSION 0.1.0)
set(CPACK_PACKAGE_VENDOR "Orvane")
set(CPACK_PACKAGE_CONTACT "Orvane developers <orvane@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Turn-based strategy game on a map of the world's countries")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The SDL2 libraries (and the C++ runtime) come from the executable's own
# links; the font is the one the game falls back to.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
include(CPack)
