# The Windows build. Every program lands in bin/, beside the Tahoma it falls back to where
# Windows has none (Wine's, LGPL, from Debian's fonts-wine), so that the tests run under Wine
# find it as the installed program does.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(WENDREL_TAHOMA_FILES /usr/share/wine/fonts/tahoma.ttf /usr/share/wine/fonts/tahomabd.ttf)
file(COPY ${WENDREL_TAHOMA_FILES} DESTINATION ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/fonts)

# Windows resources: the icon file, made from the drawn PNG icons (16 to 128 px as images,
# 256 px as PNG), and a version resource for each program.
find_program(ICOTOOL icotool REQUIRED)
set(WENDREL_ICO ${PROJECT_BINARY_DIR}/wendrel.ico)
set(icon_pngs)
foreach(size 16 32 48 64 128)
    list(APPEND icon_pngs ${PROJECT_SOURCE_DIR}/pictures/wendrel${size}.png)
endforeach()
add_custom_command(OUTPUT ${WENDREL_ICO}
    COMMAND ${ICOTOOL} --create -o ${WENDREL_ICO} ${icon_pngs}
        --raw=${PROJECT_SOURCE_DIR}/pictures/wendrel256.png
    DEPENDS ${icon_pngs} ${PROJECT_SOURCE_DIR}/pictures/wendrel256.png
    VERBATIM)
add_custom_target(wendrel_ico DEPENDS ${WENDREL_ICO})

# Gives `target` the icon and version information; `description` is what Explorer shows.
function(wendrel_add_windows_resources target description)
    set(WENDREL_RC_NAME ${target})
    set(WENDREL_RC_DESCRIPTION ${description})
    set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/wendrel.rc.in ${rc} @ONLY)
    set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS ${WENDREL_ICO})
    target_sources(${target} PRIVATE ${rc})
    add_dependencies(${target} wendrel_ico)
endfunction()
