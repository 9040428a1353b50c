textbook_unit_test(tst_scaling ${CMAKE_CURRENT_LIST_DIR}/tst_scaling.cpp)
