# What an AVI file's header says, read without a decoder.
textbook_unit_test(tst_avi_header SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_avi_header.cpp LIBS media)
