# The search of the whole textbook, on the sample course and on small fixtures: no display.
textbook_unit_test(tst_search SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_search.cpp LIBS search screens
                   DEFINITIONS TEXTBOOK_SAMPLE_CONTENT="${PROJECT_SOURCE_DIR}/content"
                   ENVIRONMENT QT_QPA_PLATFORM=offscreen)
