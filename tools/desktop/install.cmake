# Installing the game as Linux programs are laid out, and the Debian package.
#
#   cmake --install build --prefix P      P/bin/pinvale, P/share/pinvale/ (the data),
#                                         P/share/applications, icons and metainfo
#   (cd build && cpack -G DEB)            pinvale_<version>_<arch>.deb for /usr
#
# The executable finds its data at ../share/pinvale relative to itself (see
# app/main.cpp), so the layout below must keep bin/ and share/pinvale/ side by side.

set(PINVALE_HOMEPAGE_URL "https://quillmoor.example/pinvale" CACHE STRING
    "The game's home page, named in the package and the metainfo")
set(PINVALE_SCREENSHOT_URL "https://quillmoor.example/pinvale/screenshots/frame.png" CACHE STRING
    "Where the published screenshot named in the metainfo lies")

set(PINVALE_DESKTOP_DIR ${CMAKE_BINARY_DIR}/desktop)
configure_file(${CMAKE_CURRENT_LIST_DIR}/pinvale.desktop.in
               ${PINVALE_DESKTOP_DIR}/${PINVALE_APP_ID}.desktop @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/pinvale.metainfo.xml.in
               ${PINVALE_DESKTOP_DIR}/${PINVALE_APP_ID}.metainfo.xml @ONLY)

# The icon theme's sizes, drawn by the same recipe as the window icon.
set(PINVALE_ICON_SIZES 48 64 128 256 512)
set(PINVALE_ICON_FILES)
foreach(size ${PINVALE_ICON_SIZES})
  list(APPEND PINVALE_ICON_FILES ${PINVALE_DESKTOP_DIR}/icons/hicolor/${size}x${size}/apps/${PINVALE_APP_ID}.png)
endforeach()
add_custom_command(OUTPUT ${PINVALE_ICON_FILES}
  COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/app_icons.py
          --out ${PINVALE_DESKTOP_DIR}/icons --name ${PINVALE_APP_ID}
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/app_icons.py ${CMAKE_SOURCE_DIR}/tools/content/ui_menus.py
          ${CMAKE_SOURCE_DIR}/tools/content/paint.py ${CMAKE_SOURCE_DIR}/tools/content/cards.py
          ${CMAKE_SOURCE_DIR}/tools/content/widgets.py
  COMMENT "Drawing the desktop icons")
add_custom_target(desktop_icons ALL DEPENDS ${PINVALE_ICON_FILES})

install(TARGETS pinvale RUNTIME DESTINATION bin)
# The data is what the assembled Resources folder holds, without the content
# generators' records of what they wrote.
install(DIRECTORY ${PINVALE_INSTALL_DIR}/Resources/ DESTINATION share/pinvale
        PATTERN ".content" EXCLUDE)
install(FILES ${PINVALE_DESKTOP_DIR}/${PINVALE_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${PINVALE_DESKTOP_DIR}/${PINVALE_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(DIRECTORY ${PINVALE_DESKTOP_DIR}/icons/hicolor DESTINATION share/icons)

# ---- Debian package ----------------------------------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pinvale)
set(CPACK_PACKAGE_VENDOR Quillmoor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "solitaire card game scored like ten-pin bowling")
set(CPACK_PACKAGE_DESCRIPTION
"Pinvale is a single-player card game. Every frame is a layout of playing
cards on the table, some of which are pins; the player removes cards in
pairs of equal value, and every pin removed is a pin knocked down. One run
through the stock is the first ball, a turnover the second, and a pack of
ten frames is scored like ten-pin bowling, up to 300.

Twelve packs in junior and professional mode, a shop for reserve places,
reshuffles and jokers, bonus cards, trophies and up to five players.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Quillmoor <pinvale@quillmoor.example>")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PINVALE_HOMEPAGE_URL})
# The dependencies are the packages of the libraries the executable really links.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
