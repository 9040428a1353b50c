textbook_gui_test(tst_demonstrations SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_demonstrations.cpp
                  LIBS web)
target_compile_definitions(tst_demonstrations PRIVATE
    TEXTBOOK_DEMONSTRATIONS_MAKER="${CMAKE_CURRENT_LIST_DIR}/../support/make_demonstrations.py")
