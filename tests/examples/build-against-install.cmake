# cmake -DBUILD_DIR=<build> -DSOURCE_DIR=<source> -DWORK_DIR=<scratch>
#       [-DSANITIZE_FLAGS=<flags the library was built with>]
#       [-DDESIGNER_PLUGIN=<file name of the Designer plugin>] -P build-against-install.cmake
#
# Installs the display widget's package into a scratch prefix, builds the
# stopwatch example against it as an outside project, and starts it.
function(run what)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${what} failed (${status}):\n${out}")
    endif()
endfunction()

file(REMOVE_RECURSE "${WORK_DIR}")
set(prefix "${WORK_DIR}/prefix")
foreach(component Runtime Development)
    run("Installing ${component}" ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${prefix}" --component ${component})
endforeach()
if(DESIGNER_PLUGIN)
    run("Installing the Designer plugin" ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${prefix}"
        --component Designer)
    file(GLOB_RECURSE plugin "${prefix}/*${DESIGNER_PLUGIN}")
    list(FILTER plugin INCLUDE REGEX "/plugins/designer/[^/]*$")
    if(NOT plugin)
        message(FATAL_ERROR "The Designer plugin is not in a designer plugin folder of the prefix")
    endif()
endif()

# The public headers and the package files, and nothing private.
foreach(file include/DUvadaLiquidIndicator/duvadaliquidindicator.h
             include/DUvadaLiquidIndicator/indicatortypes.h include/DUvadaLiquidIndicator/duvadaglobal.h)
    if(NOT EXISTS "${prefix}/${file}")
        message(FATAL_ERROR "${file} is not installed")
    endif()
endforeach()
file(GLOB_RECURSE installed RELATIVE "${prefix}" "${prefix}/*")
foreach(pattern "libDUvadaLiquidIndicator\\.so$" "libDUvadaLiquidIndicator\\.so\\.1$" "DUvadaLiquidIndicatorConfig\\.cmake$"
                "DUvadaLiquidIndicatorConfigVersion\\.cmake$")
    set(found ${installed})
    list(FILTER found INCLUDE REGEX "${pattern}")
    if(NOT found)
        message(FATAL_ERROR "nothing matching ${pattern} is installed:\n${installed}")
    endif()
endforeach()
set(private ${installed})
list(FILTER private INCLUDE REGEX "_p\\.h$|painting\\.h$|/infuzo|^infuzo")
if(private)
    message(FATAL_ERROR "files that are not the widget's package are installed: ${private}")
endif()

set(flags "")
if(SANITIZE_FLAGS)
    set(flags "-DCMAKE_CXX_FLAGS=${SANITIZE_FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${SANITIZE_FLAGS}")
endif()
run("Configuring the example" ${CMAKE_COMMAND} -S "${SOURCE_DIR}/examples/stopwatch" -B "${WORK_DIR}/build"
    -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_BUILD_TYPE=Release ${flags})
run("Building the example" ${CMAKE_COMMAND} --build "${WORK_DIR}/build")

# It starts and keeps running until stopped.
execute_process(COMMAND "${WORK_DIR}/build/stopwatch" TIMEOUT 3 RESULT_VARIABLE status
    OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status MATCHES "timeout")
    message(FATAL_ERROR "The stopwatch ended (${status}):\n${out}")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
