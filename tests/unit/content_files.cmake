textbook_unit_test(tst_content_names SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_content_names.cpp
                   LIBS files)
