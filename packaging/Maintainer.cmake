# The package's maintainer, "Name <address>": TEXTBOOK_PACKAGE_MAINTAINER in the environment
# when the package is built, else the one configured, else DEBFULLNAME and DEBEMAIL, Debian's
# own variables for it. Empty when none is known.
function(textbook_maintainer out configured)
    set(value "$ENV{TEXTBOOK_PACKAGE_MAINTAINER}")
    if(value STREQUAL "")
        set(value "${configured}")
    endif()
    if(value STREQUAL "" AND NOT "$ENV{DEBEMAIL}" STREQUAL "")
        if("$ENV{DEBEMAIL}" MATCHES "<")
            set(value "$ENV{DEBEMAIL}")
        else()
            set(value "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
        endif()
    endif()
    string(STRIP "${value}" value)
    set(${out} "${value}" PARENT_SCOPE)
endfunction()
