# The launcher icon's PNG files, one for each size of INFUZO_ICON_SIZES (set
# in app/CMakeLists.txt): the hand-drawn resources/icons/infuzo-<size>.png
# where there is one (the sizes at which the rendered drawing turns muddy),
# otherwise resources/icons/infuzo.svg rendered at build time by rsvg-convert
# (librsvg2-bin) into <build>/icons/. Only the build needs rsvg-convert; the
# program reads PNG files.
#
#   infuzo_icon_files(<files var>)   the files, in the order of the sizes
#   infuzo_icons                     the target that renders them all

find_program(INFUZO_RSVG_CONVERT rsvg-convert REQUIRED)
set(INFUZO_ICON_SVG ${PROJECT_SOURCE_DIR}/resources/icons/infuzo.svg)

function(infuzo_icon_files out_var)
    set(files)
    set(rendered_files)
    foreach(size IN LISTS INFUZO_ICON_SIZES)
        set(drawn ${PROJECT_SOURCE_DIR}/resources/icons/infuzo-${size}.png)
        if(EXISTS ${drawn})
            list(APPEND files ${drawn})
            continue()
        endif()
        set(rendered ${PROJECT_BINARY_DIR}/icons/infuzo-${size}.png)
        add_custom_command(OUTPUT ${rendered}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/icons
            COMMAND ${INFUZO_RSVG_CONVERT} --width ${size} --height ${size} --output ${rendered} ${INFUZO_ICON_SVG}
            DEPENDS ${INFUZO_ICON_SVG}
            COMMENT "Rendering the ${size}-pixel icon"
            VERBATIM)
        list(APPEND files ${rendered})
        list(APPEND rendered_files ${rendered})
    endforeach()
    if(NOT TARGET infuzo_icons)
        add_custom_target(infuzo_icons ALL DEPENDS ${rendered_files})
    endif()
    set(${out_var} ${files} PARENT_SCOPE)
endfunction()
