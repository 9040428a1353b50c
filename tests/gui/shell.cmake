textbook_gui_test(tst_shell SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_shell.cpp LIBS shell WM)
textbook_gui_test(tst_placement SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_placement.cpp LIBS shell WM
                  SIZE 1920x1080)
