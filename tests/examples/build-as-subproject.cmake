# cmake -DSOURCE_DIR=<source> -DWORK_DIR=<scratch> -P build-as-subproject.cmake
#
# Copies the display library's folder alone into an archive, lets another
# project fetch it with FetchContent and build the stopwatch example on it,
# with Qt Quick and Qt's Designer interface hidden from it (the library needs
# Qt Core, Gui and Widgets alone), and starts the stopwatch.
function(run what)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${what} failed (${status}):\n${out}")
    endif()
    set(output "${out}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
# The folder as it is in the checkout, without anything around it.
file(COPY "${SOURCE_DIR}/indicator" DESTINATION "${WORK_DIR}/copy")
run("Packing the library's folder" ${CMAKE_COMMAND} -E chdir "${WORK_DIR}/copy"
    ${CMAKE_COMMAND} -E tar czf "${WORK_DIR}/indicator.tar.gz" indicator)
file(REMOVE_RECURSE "${WORK_DIR}/copy")

run("Configuring the project" ${CMAKE_COMMAND} -S "${SOURCE_DIR}/tests/examples/subproject" -B "${WORK_DIR}/build"
    -DCMAKE_BUILD_TYPE=Debug -DDUVADA_ARCHIVE=${WORK_DIR}/indicator.tar.gz
    -DSTOPWATCH_SOURCE=${SOURCE_DIR}/examples/stopwatch/main.cpp
    -DCMAKE_DISABLE_FIND_PACKAGE_Qt6Quick=ON -DCMAKE_DISABLE_FIND_PACKAGE_Qt6UiPlugin=ON)
foreach(absent "Qt6Multimedia" "Qt6Quick_DIR:PATH=/" "Qt6UiPlugin_DIR:PATH=/")
    file(STRINGS "${WORK_DIR}/build/CMakeCache.txt" found REGEX "^${absent}")
    if(found)
        message(FATAL_ERROR "configuring the library found ${found}")
    endif()
endforeach()
run("Building the project" ${CMAKE_COMMAND} --build "${WORK_DIR}/build" --target stopwatch)

execute_process(COMMAND "${WORK_DIR}/build/stopwatch" TIMEOUT 3 RESULT_VARIABLE status
    OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status MATCHES "timeout")
    message(FATAL_ERROR "The stopwatch ended (${status}):\n${out}")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
