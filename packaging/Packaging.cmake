# What `cmake --install` puts beside the binaries, and so the Debian package (debian/):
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

# The main menu and a lab, made by tools/make-screenshots.py. The AppStream data can name a
# screenshot only by a web address, which the project does not have yet: until then they
# lie beside the content.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/screenshots/main-menu.png
              ${PROJECT_SOURCE_DIR}/packaging/screenshots/lab.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/textbook3d/screenshots)

set(TEXTBOOK_PACKAGE_MAINTAINER "" CACHE STRING
    "The package's maintainer, \"Name <address>\", the AppStream data's update contact (else \
taken from the environment at install time: TEXTBOOK_PACKAGE_MAINTAINER, or DEBFULLNAME and DEBEMAIL)")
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

# The package's copyright file, for an install without the package too.
install(FILES ${PROJECT_SOURCE_DIR}/debian/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/textbook3d)
