# The textbook's one version, shown by --version, in the package and in the AppStream data:
# the project's own, then the commit it is built from, so that every commit's build is newer
# than the one before it: 1.1.0~git20270102.205254.54699bd (the commit's date and time in
# UTC, then its short hash; "~" sorts it before the plain 1.1.0 release). From git when the
# tree is a checkout; a source tree without git (the source package) carries it in the file
# VERSION. Sets TEXTBOOK_VERSION and TEXTBOOK_RELEASE_DATE (YYYY-MM-DD, the commit's day).
function(textbook_version)
    set(version "")
    set(date "")
    find_package(Git QUIET)
    if(GIT_FOUND AND EXISTS "${PROJECT_SOURCE_DIR}/.git")
        execute_process(
            COMMAND ${CMAKE_COMMAND} -E env TZ=UTC
                    ${GIT_EXECUTABLE} log -1 --abbrev=7 --date=format-local:%Y%m%d.%H%M%S
                    --format=%cd.%h
            WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
            OUTPUT_VARIABLE described OUTPUT_STRIP_TRAILING_WHITESPACE
            RESULT_VARIABLE failed ERROR_QUIET)
        if(NOT failed AND described MATCHES "^[0-9]+\\.[0-9]+\\.[0-9a-f]+$")
            set(version "${PROJECT_VERSION}~git${described}")
        endif()
        # A new commit (or another one checked out) configures the build again.
        foreach(name HEAD logs/HEAD)
            execute_process(
                COMMAND ${GIT_EXECUTABLE} rev-parse --path-format=absolute --git-path ${name}
                WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
                OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
            if(path AND EXISTS "${path}" AND NOT CMAKE_SCRIPT_MODE_FILE)
                set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY
                             CMAKE_CONFIGURE_DEPENDS "${path}")
            endif()
        endforeach()
    endif()
    if(version STREQUAL "" AND EXISTS "${PROJECT_SOURCE_DIR}/VERSION")
        file(STRINGS "${PROJECT_SOURCE_DIR}/VERSION" version LIMIT_COUNT 1)
        string(STRIP "${version}" version)
        if(NOT CMAKE_SCRIPT_MODE_FILE)
            set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY
                         CMAKE_CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/VERSION")
        endif()
        string(FIND "${version}" "${PROJECT_VERSION}" at)
        if(NOT at EQUAL 0)
            message(FATAL_ERROR "VERSION (${version}) is not of the project's version ${PROJECT_VERSION}")
        endif()
    endif()
    if(version STREQUAL "")
        set(version "${PROJECT_VERSION}")
    endif()
    if(version MATCHES "~git([0-9][0-9][0-9][0-9])([0-9][0-9])([0-9][0-9])\\.")
        set(date "${CMAKE_MATCH_1}-${CMAKE_MATCH_2}-${CMAKE_MATCH_3}")
    else()
        # A release without a commit: SOURCE_DATE_EPOCH's day when the builder gives one.
        string(TIMESTAMP date "%Y-%m-%d" UTC)
    endif()
    set(TEXTBOOK_VERSION "${version}" PARENT_SCOPE)
    set(TEXTBOOK_RELEASE_DATE "${date}" PARENT_SCOPE)
endfunction()

# `cmake -P cmake/Version.cmake` prints the version of the tree it lies in, for the scripts
# that build the package: the same rules, the project's version read from its CMakeLists.txt.
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    get_filename_component(PROJECT_SOURCE_DIR "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
    file(READ "${PROJECT_SOURCE_DIR}/CMakeLists.txt" top)
    if(NOT top MATCHES "project\\(textbook3d VERSION ([0-9.]+)")
        message(FATAL_ERROR "no project(textbook3d VERSION ...) in CMakeLists.txt")
    endif()
    set(PROJECT_VERSION "${CMAKE_MATCH_1}")
    textbook_version()
    execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${TEXTBOOK_VERSION}")
endif()
