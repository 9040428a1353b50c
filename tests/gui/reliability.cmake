# Hostile content roots, bad content and a crashed renderer, on every screen as the program
# creates them. They play real clips made with ffmpeg; with no sound device, silently.
textbook_gui_test(tst_hostile_roots SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_hostile_roots.cpp LIBS shell)
textbook_gui_test(tst_recovery SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_recovery.cpp LIBS shell WM)
textbook_gui_test(tst_page_stall SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_page_stall.cpp LIBS shell)
set_property(TEST tst_hostile_roots tst_recovery tst_page_stall APPEND PROPERTY LABELS reliability)
textbook_gui_test(tst_bad_content SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_bad_content.cpp LIBS shell)
set_property(TEST tst_bad_content APPEND PROPERTY LABELS reliability)
textbook_gui_test(tst_window_states SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_window_states.cpp
                  LIBS screens WM)
set_property(TEST tst_window_states APPEND PROPERTY LABELS reliability)
