textbook_gui_test(tst_find_scope SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_find_scope.cpp LIBS shell)
