textbook_gui_test(tst_demonstrations SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_demonstrations.cpp
                  LIBS web)
target_compile_definitions(tst_demonstrations PRIVATE
    TEXTBOOK_DEMONSTRATIONS_MAKER="${CMAKE_CURRENT_LIST_DIR}/../support/make_demonstrations.py")
# Again with WebGL drawn in software, where the models themselves show and turn.
add_test(NAME tst_demonstrations_webgl
         COMMAND ${WITH_DISPLAY} --size 1024x768 --dpi 96 -- $<TARGET_FILE:tst_demonstrations>)
set_tests_properties(tst_demonstrations_webgl PROPERTIES LABELS gui TIMEOUT 300
    ENVIRONMENT "QT_QPA_PLATFORM=xcb;QTWEBENGINE_DISABLE_SANDBOX=1;TEXTBOOK_TEST_SOFTWARE_GL=1")
