# End-to-end: the real executable in the built installation, each run with its own
# HOME (and, but for the first, its own Xvfb); driver.py holds what the scripts share.
# Screenshots land in the build folder under e2e-shots.
#   pinvale_e2e(NAME SCRIPT TIMEOUT [SHOTS subfolder of e2e-shots, . for itself] [SERIAL])
function(pinvale_e2e name script timeout)
  cmake_parse_arguments(PARSE_ARGV 3 E2E "SERIAL" "SHOTS" "")
  set(command /usr/bin/python3 ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/${script} --game ${PINVALE_INSTALL_DIR}/pinvale)
  if(E2E_SHOTS)
    list(APPEND command --shots ${CMAKE_BINARY_DIR}/e2e-shots/${E2E_SHOTS})
  endif()
  add_test(NAME ${name} COMMAND ${command})
  set_tests_properties(${name} PROPERTIES
    LABELS e2e
    TIMEOUT ${timeout}
    RUN_SERIAL ${E2E_SERIAL}
    ENVIRONMENT "PINVALE_NO_DIALOGS=1")
endfunction()

# The first starts from an empty HOME: folders, statistics, options saved at the close.
pinvale_e2e(e2e_store_first_run store_first_run.py 300)

# The level played with the mouse: a pair, the stock, the pause window, the shop, the finish.
pinvale_e2e(e2e_level_play level_play.py 600 SHOTS .)

# The level editor reached from a level with Space, used with the mouse and keys, and
# the saved layout played.
pinvale_e2e(e2e_editor_play editor_play.py 300 SHOTS editor)

# Full screen on a 1280 x 1024 desktop without a window manager and under openbox:
# the back buffer and the mouse follow the window's real size.
pinvale_e2e(e2e_fullscreen_desktop fullscreen_desktop.py 300 SHOTS . SERIAL)

# The main menu's windows with openbox: volumes heard in the captured sound, full
# screen, the cursor, card backs and faces kept across a restart, the professional lock.
pinvale_e2e(e2e_menu_windows menu_windows.py 600 SHOTS menu-windows)

# Moments of the level reached in play: a quick click, the tenth frame's trophies
# and finish window, the tutorial's hints 27 and 7.
pinvale_e2e(e2e_level_moments level_moments.py 600 SHOTS .)

# Main menu -> junior -> both pages of the packs -> pack 1 -> its frames -> frame 3
# played to its end -> the frames with its marks -> the packs -> the menu.
pinvale_e2e(e2e_packs_frames_play packs_frames_play.py 600 SHOTS packs)

# The intro: a time-lapse of screenshots, then the border images in full screen on
# two desktop sizes with a window manager and on a bare X display.
pinvale_e2e(e2e_intro_screens intro_screens.py 600 SHOTS .)

# The players from an empty HOME: a name typed on three keyboard layouts, a frame
# played and kept across a restart, players added, switched and deleted.
pinvale_e2e(e2e_menu_players menu_players.py 600 SHOTS players)

# Professional mode: Start, a frame to its finish and straight on to the next, the
# results in their own file, and Continue after a restart.
pinvale_e2e(e2e_professional_play professional_play.py 300 SHOTS professional)

# The game in German (LANGUAGE) and Russian (LANG): the chosen table logged, the menu,
# its windows, the packs, a frame and its finish photographed; an unknown locale English.
pinvale_e2e(e2e_languages languages.py 600 SHOTS languages)

# The game and its surroundings: the command line with no display, no display at all,
# two copies on one HOME and a copy killed with SIGKILL, HOME that is a file, and
# --windowed / --fullscreen leaving the saved choice alone.
pinvale_e2e(e2e_environment environment.py 600)

# Named pipes, a huge image header and links to /dev/zero in place of the files the
# game reads at start: it reaches its menu, names each file, and keeps its memory.
pinvale_e2e(e2e_special_files special_files.py 300 SHOTS special)

# The window on a 3840 x 2160 desktop with openbox: 2048 x 1536 at the first windowed
# start, resized to 1500 x 900 with the picture scaled and the border images in the
# bands, a click at a button's scaled place, F11 and Alt+Enter, maximised and back,
# the size kept for the next start; a click and Enter end the intro.
pinvale_e2e(e2e_window_sizes window_sizes.py 300 SHOTS window SERIAL)

# Frames drawn in part over the kept picture checked against whole ones, pixel for
# pixel, through the intro, the menus, a deal, a card flight and the pause window.
pinvale_e2e(e2e_partial_redraw partial_redraw.py 600 SHOTS redraw)

# The statistics window reached through the trophies, for a new player, after one
# pack and with a full history of 5000 plays, in English, German and Russian.
pinvale_e2e(e2e_statistics_window statistics_window.py 900 SHOTS statistics)

# The keyboard alone, with openbox: Tab and Return from the main menu into a frame,
# Escape to pause and continue, pairs and the stock played to the finish window.
pinvale_e2e(e2e_keys_play keys_play.py 600 SHOTS keys)

# The keyboard alone, with openbox, where the mouse reaches more than buttons: a
# player chosen by name, the locked professional mode and a locked pack explained,
# the shop's hints following the focus.
pinvale_e2e(e2e_keys_menus keys_menus.py 600 SHOTS keys-menus)

# The volume knobs of both options windows set by keys alone, and saved.
pinvale_e2e(e2e_volume_keys volume_keys.py 600 SHOTS volume-keys)
