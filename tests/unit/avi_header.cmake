# What an AVI file's header says, read without a decoder.
add_executable(tst_avi_header ${CMAKE_CURRENT_LIST_DIR}/tst_avi_header.cpp)
target_link_libraries(tst_avi_header PRIVATE media Qt6::Test textbook_warnings)
add_test(NAME tst_avi_header COMMAND tst_avi_header)
set_tests_properties(tst_avi_header PROPERTIES LABELS unit)
