# End-to-end: the real executable in the built installation, with its own HOME.
add_test(NAME e2e_store_first_run
  COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/store_first_run.py --game ${PINVALE_INSTALL_DIR}/pinvale)
set_tests_properties(e2e_store_first_run PROPERTIES
  LABELS e2e
  TIMEOUT 300
  ENVIRONMENT "PINVALE_NO_DIALOGS=1")

# The level played with the mouse in its own Xvfb; screenshots land in the build folder.
add_test(NAME e2e_level_play
  COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/level_play.py --game ${PINVALE_INSTALL_DIR}/pinvale
          --shots ${CMAKE_BINARY_DIR}/e2e-shots)
set_tests_properties(e2e_level_play PROPERTIES
  LABELS e2e
  TIMEOUT 600
  ENVIRONMENT "PINVALE_NO_DIALOGS=1")

# The level editor reached from a level with Space, used with the mouse and keys, and
# the saved layout played; screenshots land in the build folder.
add_test(NAME e2e_editor_play
  COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/editor_play.py --game ${PINVALE_INSTALL_DIR}/pinvale
          --shots ${CMAKE_BINARY_DIR}/e2e-shots/editor)
set_tests_properties(e2e_editor_play PROPERTIES
  LABELS e2e
  TIMEOUT 300
  ENVIRONMENT "PINVALE_NO_DIALOGS=1")

# Full screen on a 1280 x 1024 desktop without a window manager and under openbox:
# the back buffer and the mouse follow the window's real size.
add_test(NAME e2e_fullscreen_desktop
  COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/fullscreen_desktop.py --game ${PINVALE_INSTALL_DIR}/pinvale
          --shots ${CMAKE_BINARY_DIR}/e2e-shots)
set_tests_properties(e2e_fullscreen_desktop PROPERTIES
  LABELS e2e
  TIMEOUT 300
  RUN_SERIAL TRUE
  ENVIRONMENT "PINVALE_NO_DIALOGS=1")

# The main menu's windows in the real game on its own Xvfb with openbox: volumes heard
# in the captured sound, full screen, the cursor, card backs and faces kept across a
# restart, the professional lock; screenshots land in the build folder.
add_test(NAME e2e_menu_windows
  COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/menu_windows.py --game ${PINVALE_INSTALL_DIR}/pinvale
          --shots ${CMAKE_BINARY_DIR}/e2e-shots/menu-windows)
set_tests_properties(e2e_menu_windows PROPERTIES
  LABELS e2e
  TIMEOUT 300
  ENVIRONMENT "PINVALE_NO_DIALOGS=1")

# Moments of the level reached in play: a quick click, the tenth frame's trophies
# and finish window, the tutorial's hints 27 and 7; screenshots in the build folder.
add_test(NAME e2e_level_moments
  COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/level_moments.py --game ${PINVALE_INSTALL_DIR}/pinvale
          --shots ${CMAKE_BINARY_DIR}/e2e-shots)
set_tests_properties(e2e_level_moments PROPERTIES
  LABELS e2e
  TIMEOUT 600
  ENVIRONMENT "PINVALE_NO_DIALOGS=1")

# Main menu -> junior -> both pages of the packs -> pack 1 -> its frames -> frame 3
# played to its end -> the frames with its marks -> the packs -> the menu, with the
# mouse in its own Xvfb; screenshots land in the build folder.
add_test(NAME e2e_packs_frames_play
  COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/packs_frames_play.py --game ${PINVALE_INSTALL_DIR}/pinvale
          --shots ${CMAKE_BINARY_DIR}/e2e-shots/packs)
set_tests_properties(e2e_packs_frames_play PROPERTIES
  LABELS e2e
  TIMEOUT 600
  ENVIRONMENT "PINVALE_NO_DIALOGS=1")

# The intro in its own Xvfb: a time-lapse of screenshots, then the border images in
# full screen on two desktop sizes with a window manager; screenshots in the build folder.
add_test(NAME e2e_intro_screens
  COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/intro_screens.py --game ${PINVALE_INSTALL_DIR}/pinvale
          --shots ${CMAKE_BINARY_DIR}/e2e-shots)
set_tests_properties(e2e_intro_screens PROPERTIES
  LABELS e2e
  TIMEOUT 600
  ENVIRONMENT "PINVALE_NO_DIALOGS=1")
