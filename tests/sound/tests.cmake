# Sound: the mixer on OpenAL Soft's wave backend. Each test program writes its own
# alsoft.conf pointing the backend at a capture file and checks the captured audio,
# so no sound card is needed. sox and oggenc make the test sounds.
file(GLOB SOUND_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*_test.cpp)
if(SOUND_TEST_SOURCES)
  add_executable(sound_tests ${SOUND_TEST_SOURCES} ${CMAKE_CURRENT_LIST_DIR}/sound_support.cpp)
  target_compile_options(sound_tests PRIVATE ${PINVALE_WARNINGS})
  target_include_directories(sound_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR})
  target_link_libraries(sound_tests PRIVATE pinvale_test_support GTest::gtest_main)
  # The captures are made in real time, and a refill pass that comes more than a
  # tenth of a second late leaves a gap the checks rightly count as one: run them
  # alone, so an end-to-end game on the other core cannot starve the refill and
  # fake a fault.
  gtest_discover_tests(sound_tests
    PROPERTIES LABELS sound
               ENVIRONMENT "PINVALE_NO_DIALOGS=1;SDL_NO_SIGNAL_HANDLERS=1;PINVALE_INSTALL_DIR=${PINVALE_INSTALL_DIR}"
               TIMEOUT 120
               RUN_SERIAL TRUE
    DISCOVERY_TIMEOUT 60)
endif()

# The real game's music, captured for ten seconds (needs the test display and the
# generated content in the installation).
add_test(NAME sound_game_music
  COMMAND /bin/sh ${CMAKE_CURRENT_LIST_DIR}/game_music_check.sh ${PINVALE_INSTALL_DIR})
set_tests_properties(sound_game_music PROPERTIES
  # The gap check measures real-time streaming: run it alone, so a parallel
  # end-to-end run cannot starve the refill thread and fake a gap.
  RUN_SERIAL TRUE
  LABELS "sound;e2e"
  TIMEOUT 60
  SKIP_RETURN_CODE 77)
