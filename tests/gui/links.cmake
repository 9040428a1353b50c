textbook_gui_test(tst_links SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_links.cpp
                  ${CMAKE_CURRENT_LIST_DIR}/ContentFixture.h LIBS shell)
