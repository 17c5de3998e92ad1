# Tests that draw through OpenGL into a real window and read the pixels back. They
# need an X display (tools/test.sh starts an Xvfb and exports DISPLAY); without one
# they fall back to SDL's offscreen driver, which renders the same pixels.
file(GLOB gl_test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*_test.cpp)
if(gl_test_sources)
  add_executable(gl_tests ${gl_test_sources} ${CMAKE_CURRENT_LIST_DIR}/gl_support.cpp)
  target_compile_options(gl_tests PRIVATE ${PINVALE_WARNINGS})
  # stb to write PNGs. No SDL: events reach the real queue through the platform's
  # own test hook, so a test cannot include an SDL header by mistake.
  target_link_libraries(gl_tests PRIVATE pinvale_test_support GTest::gtest_main PkgConfig::STB)
  target_compile_definitions(gl_tests PRIVATE PINVALE_INSTALL_DIR_BUILT="${PINVALE_INSTALL_DIR}")
  gtest_discover_tests(gl_tests
    # Test discovery passes only one environment entry on; the installation folder
    # comes in as a definition instead.
    PROPERTIES LABELS gl
               ENVIRONMENT "PINVALE_NO_DIALOGS=1"
               RUN_SERIAL TRUE
    DISCOVERY_TIMEOUT 60)
endif()

# Full screen needs a desktop larger than the game and a window manager that really
# switches modes: the wrapper starts a 1920 x 1080 Xvfb with openbox of its own.
add_executable(gl_fullscreen_tests ${CMAKE_CURRENT_LIST_DIR}/fullscreen_main.cpp ${CMAKE_CURRENT_LIST_DIR}/gl_support.cpp)
target_compile_options(gl_fullscreen_tests PRIVATE ${PINVALE_WARNINGS})
target_link_libraries(gl_fullscreen_tests PRIVATE pinvale_test_support GTest::gtest_main PkgConfig::STB)
add_test(NAME gl.FullScreenOnAWideDesktop
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/with_desktop.sh 1920x1080 $<TARGET_FILE:gl_fullscreen_tests>)
set_tests_properties(gl.FullScreenOnAWideDesktop PROPERTIES LABELS gl TIMEOUT 120 RUN_SERIAL TRUE
  ENVIRONMENT "PINVALE_NO_DIALOGS=1;SDL_NO_SIGNAL_HANDLERS=1")
