textbook_gui_test(tst_links SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_links.cpp LIBS shell)
