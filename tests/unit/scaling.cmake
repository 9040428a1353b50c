textbook_unit_test(tst_scaling SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_scaling.cpp LIBS math)
