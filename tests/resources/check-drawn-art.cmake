# cmake -DPYTHON=<python3> -DRESOURCES=<resources folder> -DOUT=<scratch folder> -P check-drawn-art.cmake
#
# Draws the art afresh into OUT and compares each file with the one kept in
# RESOURCES; then the reverse: every glyph drawing kept is one the script
# draws, so that none is left behind when a ratio goes.
cmake_minimum_required(VERSION 3.21)
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${PYTHON} ${RESOURCES}/glyphs/draw_glyphs.py --out ${OUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "draw_glyphs.py failed: ${status}")
endif()

set(stale)
file(GLOB_RECURSE drawn RELATIVE ${OUT} ${OUT}/*)
foreach(file IN LISTS drawn)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/${file} ${RESOURCES}/${file}
                    RESULT_VARIABLE differs)
    if(differs)
        list(APPEND stale ${file})
    endif()
endforeach()
file(GLOB kept RELATIVE ${RESOURCES} ${RESOURCES}/glyphs/*.xpm ${RESOURCES}/glyphs/*.png)
foreach(file IN LISTS kept)
    if(NOT file IN_LIST drawn)
        list(APPEND stale ${file})
    endif()
endforeach()
if(stale)
    list(JOIN stale "\n  " stale)
    message(FATAL_ERROR "Not what resources/glyphs/draw_glyphs.py draws (run it to redraw them):\n  ${stale}")
endif()
list(LENGTH drawn count)
message(STATUS "${count} drawn files are up to date")
