# The committed level files, read with the game's own level reader and checked
# against the play area, the covering rules and the careful player
# (tests/levels/level_files_test.cpp). Needs the level generator's library.
if(TARGET pinvale_levelgen_lib)
  add_executable(level_tests ${CMAKE_CURRENT_LIST_DIR}/level_files_test.cpp)
  target_compile_options(level_tests PRIVATE ${PINVALE_WARNINGS})
  target_link_libraries(level_tests PRIVATE pinvale_levelgen_lib pinvale_test_support GTest::gtest_main)
  gtest_discover_tests(level_tests
    PROPERTIES LABELS unit
               ENVIRONMENT "PINVALE_NO_DIALOGS=1\\;PINVALE_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
    DISCOVERY_TIMEOUT 60)
endif()
