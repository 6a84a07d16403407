# NEWS holds one entry per release, newest first: a line "Quillfern VERSION
# (YYYY-MM-DD)" and the changes below it, each line indented by two spaces.
# The Debian changelog, the AppStream releases and the manual pages' date are
# all made from it, so a release is written down once.

# Sets QUILLFERN_RELEASE_VERSIONS and QUILLFERN_RELEASE_DATES (newest first),
# QUILLFERN_RELEASE_NOTES_<version> (the entry's indented lines) and
# QUILLFERN_APPSTREAM_RELEASES (the <release> elements).
function(quillfern_read_release_notes news_file)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${news_file})
    file(READ ${news_file} rest)
    set(versions "")
    set(dates "")
    set(appstream "")
    while(NOT rest STREQUAL "")
        if(NOT rest MATCHES "^Quillfern ([0-9.]+) \\(([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])\\)\n(.*)$")
            message(FATAL_ERROR "${news_file}: an entry does not start with \"Quillfern VERSION (YYYY-MM-DD)\"")
        endif()
        set(version ${CMAKE_MATCH_1})
        set(date ${CMAKE_MATCH_2})
        set(rest "${CMAKE_MATCH_3}")
        string(FIND "${rest}" "\nQuillfern " next)
        if(next EQUAL -1)
            set(notes "${rest}")
            set(rest "")
        else()
            string(SUBSTRING "${rest}" 0 ${next} notes)
            math(EXPR next "${next} + 1")
            string(SUBSTRING "${rest}" ${next} -1 rest)
        endif()
        string(REGEX REPLACE "^\n+" "" notes "${notes}")
        string(REGEX REPLACE "\n+$" "" notes "${notes}")
        if(notes STREQUAL "")
            message(FATAL_ERROR "${news_file}: release ${version} lists no change")
        endif()
        list(APPEND versions ${version})
        list(APPEND dates ${date})
        set(QUILLFERN_RELEASE_NOTES_${version} "${notes}" PARENT_SCOPE)
        string(APPEND appstream "    <release version=\"${version}\" date=\"${date}\"/>\n")
    endwhile()
    string(REGEX REPLACE "\n$" "" appstream "${appstream}")
    set(QUILLFERN_RELEASE_VERSIONS ${versions} PARENT_SCOPE)
    set(QUILLFERN_RELEASE_DATES ${dates} PARENT_SCOPE)
    set(QUILLFERN_APPSTREAM_RELEASES "${appstream}" PARENT_SCOPE)
endfunction()

# Writes the releases read above as a Debian changelog: one entry per release,
# its package version VERSION-REVISION, signed by the maintainer at midnight
# UTC of the release's day.
function(quillfern_debian_changelog output maintainer revision)
    set(changelog "")
    foreach(version date IN ZIP_LISTS QUILLFERN_RELEASE_VERSIONS QUILLFERN_RELEASE_DATES)
        execute_process(COMMAND env LC_ALL=C date -u -R -d ${date}
                        OUTPUT_VARIABLE stamp OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
        string(APPEND changelog "quillfern (${version}-${revision}) unstable; urgency=medium\n\n"
               "${QUILLFERN_RELEASE_NOTES_${version}}\n\n -- ${maintainer}  ${stamp}\n\n")
    endforeach()
    string(REGEX REPLACE "\n$" "" changelog "${changelog}")
    file(WRITE ${output} "${changelog}")
endfunction()

# The licence's terms, from "Permission" on (the copyright notice above them is
# the copyright file's own field), as the body of a copyright file's License
# field: each line indented by one space, an empty line as " .".
function(quillfern_copyright_license_text license_file variable)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${license_file})
    file(READ ${license_file} text)
    string(FIND "${text}" "Permission" start)
    if(start EQUAL -1)
        message(FATAL_ERROR "${license_file} holds no \"Permission\" paragraph")
    endif()
    string(SUBSTRING "${text}" ${start} -1 text)
    string(REGEX REPLACE "\n+$" "" text "${text}")
    string(REPLACE "\n\n" "\n.\n" text "${text}")
    string(REPLACE "\n" "\n " text " ${text}")
    set(${variable} "${text}" PARENT_SCOPE)
endfunction()
