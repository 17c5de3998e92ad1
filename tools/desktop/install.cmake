# Installing the game as Linux programs are laid out, and its Debian packages.
#
#   cmake --install build --prefix P      P/games/pinvale, P/share/games/pinvale/ (the
#                                         data), the menu entry, icons, metainfo, the
#                                         manual page and share/doc/pinvale
#   (cd build && cpack -G DEB)            pinvale_<version>_<arch>.deb (the game) and
#                                         pinvale-data_<version>_all.deb (its data)
#
# The folders are GNUInstallDirs' with the games layout Debian uses as their
# default: CMAKE_INSTALL_BINDIR is "games" unless given (-DCMAKE_INSTALL_BINDIR=bin
# for a prefix whose games/ is not on PATH, such as ~/.local), the data goes to
# PINVALE_INSTALL_DATADIR. The executable is told at build time where the data
# lies relative to its own folder, so no prefix is built into it and the whole
# tree can be staged anywhere (DESTDIR) or moved. The debug and cheat marker files
# lie in the folder above the data folder.

if(NOT DEFINED CMAKE_INSTALL_BINDIR)
  set(CMAKE_INSTALL_BINDIR games CACHE PATH "User executables (games, as Debian installs games)")
endif()
include(GNUInstallDirs)
set(PINVALE_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/games/pinvale CACHE PATH
    "The game's data folder (relative to the prefix, or absolute)")

# The data folder seen from the executable's folder, e.g. ../share/games/pinvale.
# With both folders relative to the prefix the answer does not depend on it.
cmake_path(ABSOLUTE_PATH CMAKE_INSTALL_BINDIR BASE_DIRECTORY ${CMAKE_INSTALL_PREFIX}
           NORMALIZE OUTPUT_VARIABLE _pinvale_full_bindir)
cmake_path(ABSOLUTE_PATH PINVALE_INSTALL_DATADIR BASE_DIRECTORY ${CMAKE_INSTALL_PREFIX}
           NORMALIZE OUTPUT_VARIABLE _pinvale_full_datadir)
file(RELATIVE_PATH PINVALE_DATA_FROM_BINDIR ${_pinvale_full_bindir} ${_pinvale_full_datadir})
target_compile_definitions(pinvale PRIVATE PINVALE_DATA_FROM_BINDIR="${PINVALE_DATA_FROM_BINDIR}")

# Everything goes into one of two components, which become the two packages: the
# game (architecture-dependent) and its data (the same for every architecture).
# Install rules added without a component belong to the game.
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME game)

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
set(PINVALE_ICON_SIZES 16 22 24 32 48 64 128 256 512)
set(PINVALE_ICON_FILES)
foreach(size ${PINVALE_ICON_SIZES})
  list(APPEND PINVALE_ICON_FILES ${PINVALE_DESKTOP_DIR}/icons/hicolor/${size}x${size}/apps/${PINVALE_APP_ID}.png)
endforeach()
add_custom_command(OUTPUT ${PINVALE_ICON_FILES}
  COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/app_icons.py
          --out ${PINVALE_DESKTOP_DIR}/icons --name ${PINVALE_APP_ID}
          --sizes ${PINVALE_ICON_SIZES}
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/app_icons.py ${CMAKE_SOURCE_DIR}/tools/content/ui_menus.py
          ${CMAKE_SOURCE_DIR}/tools/content/paint.py ${CMAKE_SOURCE_DIR}/tools/content/cards.py
          ${CMAKE_SOURCE_DIR}/tools/content/widgets.py
  COMMENT "Drawing the desktop icons")
add_custom_target(desktop_icons ALL DEPENDS ${PINVALE_ICON_FILES})

# The manual page names the folders as the packages (prefix /usr) have them; the
# page says that another prefix has them below it.
cmake_path(ABSOLUTE_PATH PINVALE_INSTALL_DATADIR BASE_DIRECTORY /usr
           NORMALIZE OUTPUT_VARIABLE PINVALE_MAN_DATA_FOLDER)
cmake_path(GET PINVALE_MAN_DATA_FOLDER PARENT_PATH PINVALE_MAN_MARKER_FOLDER)
configure_file(${CMAKE_CURRENT_LIST_DIR}/pinvale.6.in ${PINVALE_DESKTOP_DIR}/pinvale.6 @ONLY)

# Debian wants the changelog and the manual page compressed with gzip -9n (no name
# or time stamp inside, so the same input gives the same bytes).
find_program(PINVALE_GZIP gzip REQUIRED)
set(PINVALE_CHANGELOG_GZ ${PINVALE_DESKTOP_DIR}/changelog.gz)
set(PINVALE_MAN_GZ ${PINVALE_DESKTOP_DIR}/pinvale.6.gz)
add_custom_command(OUTPUT ${PINVALE_CHANGELOG_GZ}
  COMMAND ${PINVALE_GZIP} -9n -c ${CMAKE_CURRENT_LIST_DIR}/debian/changelog > ${PINVALE_CHANGELOG_GZ}
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/debian/changelog
  COMMENT "Compressing the changelog")
add_custom_command(OUTPUT ${PINVALE_MAN_GZ}
  COMMAND ${PINVALE_GZIP} -9n -c ${PINVALE_DESKTOP_DIR}/pinvale.6 > ${PINVALE_MAN_GZ}
  DEPENDS ${PINVALE_DESKTOP_DIR}/pinvale.6 ${CMAKE_CURRENT_LIST_DIR}/pinvale.6.in
  COMMENT "Compressing the manual page")
add_custom_target(package_docs ALL DEPENDS ${PINVALE_CHANGELOG_GZ} ${PINVALE_MAN_GZ})

# The changelog's newest entry names the version the packages carry.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/debian/changelog _pinvale_changelog_top LIMIT_COUNT 1)
if(NOT _pinvale_changelog_top MATCHES "^pinvale \\(${PROJECT_VERSION}\\) ")
  message(WARNING "tools/desktop/debian/changelog has no entry for ${PROJECT_VERSION} at its top: "
                  "\"${_pinvale_changelog_top}\"")
endif()

install(TARGETS pinvale RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT game)
install(FILES ${PINVALE_DESKTOP_DIR}/${PINVALE_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications COMPONENT game)
install(FILES ${PINVALE_DESKTOP_DIR}/${PINVALE_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo COMPONENT game)
install(DIRECTORY ${PINVALE_DESKTOP_DIR}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons
        COMPONENT game)
install(FILES ${PINVALE_MAN_GZ} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT game)
# The data is what the assembled Resources folder holds, without the content
# generators' records of what they wrote.
install(DIRECTORY ${PINVALE_INSTALL_DIR}/Resources/ DESTINATION ${PINVALE_INSTALL_DATADIR}
        COMPONENT data PATTERN ".content" EXCLUDE)
# Each package carries its own copyright file and changelog.
foreach(component game data)
  set(package pinvale)
  if(component STREQUAL data)
    set(package pinvale-data)
  endif()
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/copyright ${PINVALE_CHANGELOG_GZ}
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${package} COMPONENT ${component})
endforeach()

# ---- Debian packages ---------------------------------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pinvale)
set(CPACK_PACKAGE_VENDOR Quillmoor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)  # as the manual page says
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL game data)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SOURCE pinvale)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Quillmoor <pinvale@quillmoor.example>")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PINVALE_HOMEPAGE_URL})
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# The first line of each description is the package's synopsis.
set(_pinvale_about
"Pinvale is a single-player card game. Every frame is a layout of playing
cards on the table, some of which are pins; the player removes cards in
pairs of equal value, and every pin removed is a pin knocked down. One run
through the stock is the first ball, a turnover the second, and a pack of
ten frames is scored like ten-pin bowling, up to 300.")
set(CPACK_DEBIAN_GAME_PACKAGE_NAME pinvale)
set(CPACK_DEBIAN_GAME_DESCRIPTION
"solitaire card game scored like ten-pin bowling
${_pinvale_about}

Twelve packs in junior and professional mode, a shop for reserve places,
reshuffles and jokers, bonus cards, trophies and up to five players.")
# The game's dependencies are its data at the same version and the packages of
# the libraries the executable really links (dpkg-shlibdeps).
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS "pinvale-data (= ${PROJECT_VERSION})")
set(CPACK_DEBIAN_GAME_PACKAGE_SHLIBDEPS ON)

set(CPACK_DEBIAN_DATA_PACKAGE_NAME pinvale-data)
set(CPACK_DEBIAN_DATA_PACKAGE_ARCHITECTURE all)
set(CPACK_DEBIAN_DATA_DESCRIPTION
"data for the solitaire card game Pinvale
${_pinvale_about}

This package holds the game's images, bitmap fonts, sounds, music, texts
and frame layouts.")
include(CPack)
