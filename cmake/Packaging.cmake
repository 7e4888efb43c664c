# The Debian package: `cpack` in an optimised build tree makes dotforge_<version>_<arch>.deb with
# both programs, the desktop entry, the metainfo, the icons and the manual. Its library
# dependencies are worked out by dpkg-shlibdeps; the Qt plugins that are loaded at run time (the
# X11 platform, the SVG icon engine) are named here because no link line shows them.

install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
# Debian wants the changelog compressed, and the same bytes on every build.
set(_changelog ${PROJECT_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${_changelog}
  COMMAND gzip -9nc ${PROJECT_SOURCE_DIR}/packaging/changelog > ${_changelog}
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog VERBATIM)
add_custom_target(dotforge_changelog ALL DEPENDS ${_changelog})
install(FILES ${_changelog} DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME dotforge)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Dotforge developers")
set(CPACK_PACKAGE_CONTACT "The Dotforge developers <developers@dotforge.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "glyph and bitmap editor for dot-matrix displays")
set(CPACK_PACKAGE_DESCRIPTION "Dotforge draws monochrome glyphs and small bitmaps for dot-matrix displays,
from 8 to 128 pixels a side, and turns them into hex bytes for firmware
source, and back. A PNG picture can be traced under a grid of the glyph's
cells, or converted to hex bytes by a darkness threshold.

The package holds the editor, dotforge, and the command-line tool
dotforge-cli, which runs the same conversions in scripts.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://dotforge.org/")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6svg6")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
  "fonts-wine, fonts-noto-cjk | fonts-ipafont-gothic, qt6-image-formats-plugins, qt6-translations-l10n")
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)
include(CPack)
