# End-to-end: the real executable in the built installation, with its own HOME.
add_test(NAME e2e_store_first_run
  COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/store_first_run.py --game ${PINVALE_INSTALL_DIR}/pinvale)
set_tests_properties(e2e_store_first_run PROPERTIES
  LABELS e2e
  TIMEOUT 300
  ENVIRONMENT "PINVALE_NO_DIALOGS=1")
