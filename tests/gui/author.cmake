textbook_gui_test(tst_author SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_author.cpp LIBS screens WM SIZE 1920x1080)
