# Checks the include lines of the program's sources against the dependency rule:
#   app/ -> transformer/, coil/ -> common/
# common/ includes nothing from app/, transformer/, coil/ or pictures/; a page folder
# (transformer/, coil/) includes nothing from app/ or from the other page folder; and a
# window-free file (one of wendrel_core's sources) includes no Qt Widgets header and no
# project header that is not window-free itself. Every violation is reported with its file
# and line, and the check fails when there is one.
#
#   cmake -DSOURCE_DIR=<repo> -DCORE_SOURCES=<a|b|...> -DWIDGETS_DIR=<QtWidgets include dir>
#         -P CheckLayering.cmake

string(REPLACE "|" ";" core_sources "${CORE_SOURCES}")
set(window_free "")
foreach(source IN LISTS core_sources)
    file(RELATIVE_PATH relative "${SOURCE_DIR}" "${source}")
    list(APPEND window_free "${relative}")
endforeach()

file(GLOB widgets_headers RELATIVE "${WIDGETS_DIR}" "${WIDGETS_DIR}/*")

set(forbidden_common app/ transformer/ coil/ pictures/)
set(forbidden_transformer app/ coil/)
set(forbidden_coil app/ transformer/)

file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}"
    "${SOURCE_DIR}/common/*.h" "${SOURCE_DIR}/common/*.cpp"
    "${SOURCE_DIR}/transformer/*.h" "${SOURCE_DIR}/transformer/*.cpp"
    "${SOURCE_DIR}/coil/*.h" "${SOURCE_DIR}/coil/*.cpp")

set(violations 0)
foreach(file IN LISTS files)
    string(REGEX MATCH "^[^/]+" folder "${file}")
    get_filename_component(directory "${file}" DIRECTORY)
    file(STRINGS "${SOURCE_DIR}/${file}" lines)
    set(number 0)
    foreach(line IN LISTS lines)
        math(EXPR number "${number} + 1")
        if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"]")
            continue()
        endif()
        set(quoted "${CMAKE_MATCH_1}")
        set(included "${CMAKE_MATCH_2}")
        # A quoted include names a project file by its path from the repository, or from the
        # including file's own folder.
        set(target "")
        if(quoted STREQUAL "\"")
            if(EXISTS "${SOURCE_DIR}/${directory}/${included}")
                set(target "${directory}/${included}")
            elseif(EXISTS "${SOURCE_DIR}/${included}")
                set(target "${included}")
            endif()
        endif()

        set(fault "")
        foreach(prefix IN LISTS forbidden_${folder})
            if(target MATCHES "^${prefix}")
                set(fault "${folder}/ may not include ${prefix}")
            endif()
        endforeach()
        list(FIND window_free "${file}" is_window_free)
        if(NOT fault AND is_window_free GREATER -1)
            string(REGEX REPLACE "^QtWidgets/" "" bare "${included}")
            list(FIND widgets_headers "${bare}" is_widgets)
            if(quoted STREQUAL "<" AND (is_widgets GREATER -1 OR included MATCHES "^QtWidgets"))
                set(fault "a window-free file may not include the Widgets header ${included}")
            elseif(target AND NOT target MATCHES "\\.inc$")
                list(FIND window_free "${target}" target_is_window_free)
                if(target_is_window_free EQUAL -1)
                    set(fault "a window-free file may not include ${target}, which is not")
                endif()
            endif()
        endif()
        if(fault)
            message("${file}:${number}: ${fault}: ${line}")
            math(EXPR violations "${violations} + 1")
        endif()
    endforeach()
endforeach()

if(violations GREATER 0)
    message(FATAL_ERROR "${violations} include(s) break the dependency rule")
endif()
message("The includes of common/, transformer/ and coil/ follow the dependency rule.")
