# The warnings every target of ours is compiled with, as one interface target that each
# library and executable links PRIVATE: the flags reach our own sources only, never a target
# of Qt's or of another package. Qt's headers come in through its imported targets, whose
# include directories CMake passes as system ones (-isystem), so what the compiler finds in
# them does not count. TEXTBOOK_WERROR turns every warning into an error; test.sh builds
# with it on.
include_guard(GLOBAL)

option(TEXTBOOK_WERROR "Treat compiler warnings as errors" OFF)

add_library(textbook_warnings INTERFACE)
target_compile_options(textbook_warnings INTERFACE
    -Wall -Wextra -Wpedantic
    -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
    -Wold-style-cast -Wcast-qual
    $<$<BOOL:${TEXTBOOK_WERROR}>:-Werror>)

# The stricter Qt: no implicit conversions between QString and 8-bit strings (the source's
# charset would be guessed), no QUrl made silently from a QString, no narrowing in a
# signal-slot connection. Every library and program links it; the tests and the benchmarks
# do not, as they build their strings from plain literals throughout.
# QT_USE_QSTRINGBUILDER is left out: it turns `a + b` into a builder that refers to its
# operands, so a lambda or an `auto` that returns or keeps a concatenation keeps references
# to temporaries that are gone by the time the string is made.
add_library(textbook_qt_strict INTERFACE)
target_compile_definitions(textbook_qt_strict INTERFACE
    QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII QT_NO_CAST_FROM_BYTEARRAY
    QT_NO_URL_CAST_FROM_STRING QT_NO_NARROWING_CONVERSIONS_IN_CONNECT)

# Fails the configure step when a target built from our sources does not link
# textbook_warnings: a new library or test left out would escape the gate unseen.
function(textbook_check_warnings dir)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(t IN LISTS targets)
        get_target_property(type ${t} TYPE)
        if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
            get_target_property(sources ${t} SOURCES)
            set(compiled FALSE)
            foreach(s IN LISTS sources)
                # What moc and rcc write into the build tree is not ours.
                if(s MATCHES "\\.(cpp|cc|cxx)$" AND NOT s MATCHES "^${CMAKE_BINARY_DIR}/")
                    set(compiled TRUE)
                endif()
            endforeach()
            get_target_property(libs ${t} LINK_LIBRARIES)
            if(compiled AND NOT "textbook_warnings" IN_LIST libs)
                message(FATAL_ERROR "Target ${t} (${dir}) does not link textbook_warnings")
            endif()
        endif()
    endforeach()
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(d IN LISTS subdirs)
        textbook_check_warnings(${d})
    endforeach()
endfunction()
