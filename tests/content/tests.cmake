# Content: the generated images, fonts and sounds and the committed texts, checked
# in the built installation (tests/content/check_installation.py).
add_test(NAME content_installation
  COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/check_installation.py
          --install ${PINVALE_INSTALL_DIR} --source ${CMAKE_SOURCE_DIR})
set_tests_properties(content_installation PROPERTIES
  LABELS content
  TIMEOUT 300
  ENVIRONMENT "PINVALE_INSTALL_DIR=${PINVALE_INSTALL_DIR}")

# For looking at the content as a whole: a contact sheet of every generated image
# at true size (build/content_contact_sheet.png, and one sheet per pack in
# build/content_contact_sheet_parts/), and previews of the screens put together
# from the images at the scenes' positions (build/content_screens/).
if(TARGET content)
  set(CONTENT_CONTACT_SHEET ${CMAKE_BINARY_DIR}/content_contact_sheet.png)
  add_custom_command(OUTPUT ${CONTENT_CONTACT_SHEET}
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/tools/content/contact_sheet.py
            --resources ${PINVALE_INSTALL_DIR}/Resources --out ${CONTENT_CONTACT_SHEET}
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/tools/content/mock_screens.py
            --resources ${PINVALE_INSTALL_DIR}/Resources --out ${CMAKE_BINARY_DIR}/content_screens
    DEPENDS ${CMAKE_BINARY_DIR}/content.stamp
            ${CMAKE_SOURCE_DIR}/tools/content/contact_sheet.py ${CMAKE_SOURCE_DIR}/tools/content/mock_screens.py
    COMMENT "Contact sheet and screen previews of the generated images")
  add_custom_target(content_contact_sheet ALL DEPENDS ${CONTENT_CONTACT_SHEET})
  add_dependencies(content_contact_sheet content)
endif()
