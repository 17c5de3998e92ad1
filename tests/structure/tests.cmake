# Structure: the source folders stand on each other in floors, with no include
# climbing a floor and no circle between folders (tools/check_includes.py).
add_test(NAME include_floors
  COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/tools/check_includes.py --root ${CMAKE_SOURCE_DIR})
add_test(NAME include_floors_checker
  COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/tools/check_includes.py --self-test)
set_tests_properties(include_floors include_floors_checker PROPERTIES LABELS structure TIMEOUT 120)
