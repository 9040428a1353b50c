textbook_gui_test(tst_viewers SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_viewers.cpp LIBS shell)
textbook_gui_test(tst_menu SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_menu.cpp LIBS shell)
textbook_gui_test(tst_page_rest SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_page_rest.cpp LIBS shell)
