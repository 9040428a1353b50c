# The search of the whole textbook, on the sample course and on small fixtures: no display.
add_executable(tst_search ${CMAKE_CURRENT_LIST_DIR}/tst_search.cpp)
# The program's own list of pages (textbookSources), as its find bars index them.
target_link_libraries(tst_search PRIVATE search shell Qt6::Test textbook_warnings)
target_compile_definitions(tst_search PRIVATE TEXTBOOK_SAMPLE_CONTENT="${PROJECT_SOURCE_DIR}/content")
add_test(NAME tst_search COMMAND tst_search)
set_tests_properties(tst_search PROPERTIES LABELS unit ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
