# The media-player component on a layer driven by hand.
textbook_gui_test(tst_video_player SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_video_player.cpp)
# The real layer, and the video lessons screen. They play real clips made with ffmpeg; with
# no sound device the clips play silently.
textbook_gui_test(tst_video_clips SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_video_clips.cpp)
set_property(TEST tst_video_clips APPEND PROPERTY ENVIRONMENT QT_MEDIA_BACKEND=gstreamer)
textbook_gui_test(tst_video_screen SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_video_screen.cpp
                  LIBS screens WM SIZE 1280x1024)
set_property(TEST tst_video_screen APPEND PROPERTY ENVIRONMENT QT_MEDIA_BACKEND=gstreamer)
textbook_gui_test(tst_video_keys SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_video_keys.cpp
                  LIBS screens WM SIZE 1280x1024)
set_property(TEST tst_video_keys APPEND PROPERTY ENVIRONMENT QT_MEDIA_BACKEND=gstreamer)
