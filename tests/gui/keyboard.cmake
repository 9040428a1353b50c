# Every screen by keyboard and screen reader.
textbook_gui_test(tst_keyboard SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_keyboard.cpp LIBS shell WM)
