# Installs the desktop integration under the one id org.dotforge.Dotforge: the desktop entry, the
# AppStream metainfo and the program icon in the hicolor theme (PNGs at each drawn size, and the SVG
# as the scalable one). Included by app/CMakeLists.txt, which installs the programs themselves.
include(GNUInstallDirs)

set(DOTFORGE_DESKTOP_ID org.dotforge.Dotforge)
# Paths from this file's folder, so the include works from any CMakeLists.txt.
set(_dotforge_app_dir "${CMAKE_CURRENT_LIST_DIR}")

install(FILES "${_dotforge_app_dir}/${DOTFORGE_DESKTOP_ID}.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${_dotforge_app_dir}/${DOTFORGE_DESKTOP_ID}.metainfo.xml"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")

# The sizes scripts/make-icons.sh renders; a missing PNG fails the install instead of passing unseen.
foreach(_size IN ITEMS 16 24 32 48 64 72 96 128 256)
  install(FILES "${_dotforge_app_dir}/icons/hicolor/${_size}x${_size}/apps/${DOTFORGE_DESKTOP_ID}.png"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}x${_size}/apps")
endforeach()
install(FILES "${_dotforge_app_dir}/icons/${DOTFORGE_DESKTOP_ID}.svg"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")
