# cmake -DCXX=<compiler> -DSOURCE=<traps.cpp> -DINCLUDE=<the library's include folder> -DTRAPS=<count>
#       -P check-traps.cmake
#
# The file compiles as it is, and fails to compile with each trap turned on:
# a colour cannot be passed or read the wrong way without a compile error.
execute_process(COMMAND pkg-config --cflags Qt6Widgets OUTPUT_VARIABLE qt_flags OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "pkg-config knows no Qt6Widgets")
endif()
separate_arguments(FLAGS UNIX_COMMAND "${qt_flags} -fPIC -I${INCLUDE}")

function(compile result)
    execute_process(COMMAND ${CXX} -std=c++17 -fsyntax-only ${FLAGS} ${ARGN} ${SOURCE}
        RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
    set(${result} ${status} PARENT_SCOPE)
    set(output "${out}" PARENT_SCOPE)
endfunction()

compile(status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the right ways to pass a colour do not compile:\n${output}")
endif()
foreach(trap RANGE 1 ${TRAPS})
    compile(status -DTRAP_${trap})
    if(status EQUAL 0)
        message(FATAL_ERROR "trap ${trap} of ${SOURCE} compiles: a colour can be passed or read the wrong way")
    endif()
endforeach()
