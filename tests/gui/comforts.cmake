textbook_gui_test(tst_comforts SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_comforts.cpp LIBS shell)
