# Installing: the game laid out by `cmake --install` into a temporary DESTDIR and
# started from there; the desktop entry and metainfo checked by their validators.
add_test(NAME install_installed_game
  COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/installed_game.py
          --build ${CMAKE_BINARY_DIR} --app-id ${PINVALE_APP_ID} --shots ${CMAKE_BINARY_DIR}/install-shots)
set_tests_properties(install_installed_game PROPERTIES LABELS install TIMEOUT 300)

add_test(NAME install_desktop_entry_validates
  COMMAND desktop-file-validate ${PINVALE_DESKTOP_DIR}/${PINVALE_APP_ID}.desktop)
add_test(NAME install_metainfo_validates
  COMMAND appstreamcli validate --no-net ${PINVALE_DESKTOP_DIR}/${PINVALE_APP_ID}.metainfo.xml)
set_tests_properties(install_desktop_entry_validates install_metainfo_validates PROPERTIES
  LABELS install TIMEOUT 60
  # A warning is a failure too, not only an error.
  FAIL_REGULAR_EXPRESSION "warning|W: |E: ")

# The Debian packages built by cpack and read by lintian; labelled lintian too, so a
# machine without lintian can leave it out (-LE lintian). Without lintian it skips.
add_test(NAME install_debian_packages_lintian_clean
  COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/debian_packages.py
          --build ${CMAKE_BINARY_DIR} --version ${PROJECT_VERSION})
set_tests_properties(install_debian_packages_lintian_clean PROPERTIES
  LABELS "install;lintian" TIMEOUT 900 SKIP_RETURN_CODE 77)
