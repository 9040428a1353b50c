# What `cmake --install` puts beside the binaries, and the Debian package (`cpack -G DEB`):
# the sample content as the default content folder, the desktop entry that starts the
# textbook in it, the icon in the hicolor theme and the AppStream metainfo.
set(TEXTBOOK_PACKAGING_DIR ${CMAKE_CURRENT_LIST_DIR})
set(TEXTBOOK_CONTENT_SUBDIR ${CMAKE_INSTALL_DATADIR}/textbook3d/content)

# The generators' notes and hidden files (an office suite's lock files, say) are not content.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/content/ DESTINATION ${TEXTBOOK_CONTENT_SUBDIR}
        PATTERN README.md EXCLUDE
        REGEX "/\\.[^/]*$" EXCLUDE)

install(FILES ${PROJECT_SOURCE_DIR}/assets/textbook3d.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps)
foreach(size 16 22 24 48 64 128 256)
    install(FILES ${PROJECT_SOURCE_DIR}/assets/textbook3d-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME textbook3d.png)
endforeach()

install(FILES ${PROJECT_SOURCE_DIR}/assets/textbook3d.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The AppStream data's contact for updates is the package's maintainer, known when the
# package is built (no element without one).
install(CODE "
    include(\"${TEXTBOOK_PACKAGING_DIR}/Maintainer.cmake\")
    textbook_maintainer(maintainer \"${TEXTBOOK_PACKAGE_MAINTAINER}\")
    set(UPDATE_CONTACT \"\")
    if(maintainer MATCHES \"<([^<>]+@[^<>]+)>\")
        set(UPDATE_CONTACT \"  <update_contact>\${CMAKE_MATCH_1}</update_contact>\\n\")
    endif()
    set(TEXTBOOK_VERSION \"${TEXTBOOK_VERSION}\")
    set(TEXTBOOK_RELEASE_DATE \"${TEXTBOOK_RELEASE_DATE}\")
    configure_file(\"${TEXTBOOK_PACKAGING_DIR}/ru.textbook3d.textbook3d.metainfo.xml.in\"
                   \"${CMAKE_BINARY_DIR}/packaging/ru.textbook3d.textbook3d.metainfo.xml\" @ONLY)
    file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/metainfo\"
         TYPE FILE FILES \"${CMAKE_BINARY_DIR}/packaging/ru.textbook3d.textbook3d.metainfo.xml\")
")

# The entry's Exec and Path are absolute, so they are written at install time, when the
# prefix is known: `cmake --install --prefix` and the package (/usr) may each differ from
# the prefix the build was configured with.
install(CODE "
    set(bindir \"${CMAKE_INSTALL_BINDIR}\")
    set(contentdir \"${TEXTBOOK_CONTENT_SUBDIR}\")
    foreach(var bindir contentdir)
        if(NOT IS_ABSOLUTE \"\${\${var}}\")
            set(\${var} \"\${CMAKE_INSTALL_PREFIX}/\${\${var}}\")
        endif()
    endforeach()
    set(TEXTBOOK_BINARY \"\${bindir}/textbook3d\")
    set(TEXTBOOK_CONTENT_DIR \"\${contentdir}\")
    configure_file(\"${TEXTBOOK_PACKAGING_DIR}/textbook3d.desktop.in\"
                   \"${CMAKE_BINARY_DIR}/packaging/textbook3d.desktop\" @ONLY)
    file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\"
         TYPE FILE FILES \"${CMAKE_BINARY_DIR}/packaging/textbook3d.desktop\")
")

# The manual pages, in English and in Russian, compressed as Debian keeps them.
set(man_pages)
foreach(lang "" "ru/")
    foreach(page textbook3d textbook3d-check)
        set(source ${TEXTBOOK_PACKAGING_DIR}/man/${lang}${page}.1.in)
        set(page_file ${CMAKE_BINARY_DIR}/packaging/man/${lang}${page}.1)
        configure_file(${source} ${page_file} @ONLY)
        add_custom_command(OUTPUT ${page_file}.gz
            COMMAND gzip -9nc ${page_file} > ${page_file}.gz
            DEPENDS ${page_file} ${source}
            VERBATIM)
        list(APPEND man_pages ${page_file}.gz)
        install(FILES ${page_file}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/${lang}man1)
    endforeach()
endforeach()
add_custom_target(textbook_man_pages ALL DEPENDS ${man_pages})

install(FILES ${TEXTBOOK_PACKAGING_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/textbook3d)
install(FILES ${TEXTBOOK_PACKAGING_DIR}/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME textbook3d)

set(TEXTBOOK_PACKAGE_MAINTAINER "" CACHE STRING
    "The Maintainer field of the Debian package, \"Name <address>\" (else taken from the \
environment when the package is built: TEXTBOOK_PACKAGE_MAINTAINER, or DEBFULLNAME and DEBEMAIL)")
set(TEXTBOOK_PACKAGE_RELEASE 1)

# The Debian changelog names the maintainer, who may be given only when the package is built:
# it is written at install time. Without a maintainer it is left out (the package build
# stops before that, asking for one).
install(CODE "
    include(\"${TEXTBOOK_PACKAGING_DIR}/Maintainer.cmake\")
    textbook_maintainer(MAINTAINER \"${TEXTBOOK_PACKAGE_MAINTAINER}\")
    if(MAINTAINER STREQUAL \"\")
        message(STATUS \"No package maintainer known: the Debian changelog is not installed\")
    else()
        set(CPACK_DEBIAN_VERSION \"${TEXTBOOK_VERSION}-${TEXTBOOK_PACKAGE_RELEASE}\")
        set(CHANGELOG_DATE \"Mon, 21 Dec 2026 00:00:00 +0000\")
        configure_file(\"${TEXTBOOK_PACKAGING_DIR}/changelog.Debian.in\"
                       \"${CMAKE_BINARY_DIR}/packaging/changelog.Debian\" @ONLY)
        execute_process(COMMAND gzip -9nf \"${CMAKE_BINARY_DIR}/packaging/changelog.Debian\"
                        RESULT_VARIABLE gzipped)
        if(NOT gzipped EQUAL 0)
            message(FATAL_ERROR \"gzip of the Debian changelog failed\")
        endif()
        file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/doc/textbook3d\"
             TYPE FILE FILES \"${CMAKE_BINARY_DIR}/packaging/changelog.Debian.gz\")
    endif()
")
configure_file(${TEXTBOOK_PACKAGING_DIR}/CPackProject.cmake.in
               ${CMAKE_BINARY_DIR}/packaging/CPackProject.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/packaging/CPackProject.cmake)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME textbook3d)
set(CPACK_PACKAGE_VERSION ${TEXTBOOK_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "electronic textbook: 3D graphics and animation")
# CPack turns each line into a continuation line of the control file's description.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "The electronic textbook of the university course «3D Графика и анимация»"
    "(3D graphics and animation): lecture theses, video lessons, slide shows and two"
    "laboratory practicums, read from a folder of course content."
    ""
    "The package brings a sample of the content as the default content folder,"
    "/usr/share/textbook3d/content, and textbook3d-check, which tells whether a"
    "folder holds every file the textbook opens and whether each video lesson plays.")
# Install into the staging root with DESTDIR, so the install-time prefix is the package's
# own and the desktop entry names /usr paths.
set(CPACK_SET_DESTDIR ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${TEXTBOOK_PACKAGE_RELEASE})
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The libraries both programs link (the Qt libraries, libqt6multimedia6 also holding the
# GStreamer media plugin; Xapian and gumbo for the search) come from dpkg-shlibdeps, and so
# does the web engine's helper process (libqt6webenginecore6-bin, through the library's own
# dependency information); the rest is loaded at run time and listed here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "gstreamer1.0-plugins-good, gstreamer1.0-plugins-bad, gstreamer1.0-libav, \
gstreamer1.0-pulseaudio | gstreamer1.0-alsa, \
fonts-urw-base35, fonts-dancingscript, fonts-dejavu-core, \
xdg-utils, qt6-translations-l10n")
# What shows the slide shows: the desktop's open action hands them to it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libreoffice-impress")
include(CPack)
