textbook_gui_test(tst_present SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_present.cpp LIBS screens WM)
