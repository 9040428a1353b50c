add_executable(tst_content_names ${CMAKE_CURRENT_LIST_DIR}/tst_content_names.cpp)
target_link_libraries(tst_content_names PRIVATE files Qt6::Test textbook_warnings)
add_test(NAME tst_content_names COMMAND tst_content_names)
set_tests_properties(tst_content_names PROPERTIES LABELS unit)
