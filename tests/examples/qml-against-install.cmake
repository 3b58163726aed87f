# cmake -DBUILD_DIR=<build> -DSOURCE_DIR=<source> -DWORK_DIR=<scratch> -DQML_DIR=<Qt's QML folder, relative>
#       -DQML_RUNTIME=<Qt's qml tool> -P qml-against-install.cmake
#
# Installs the display's package into a scratch prefix and starts the QML
# stopwatch example with Qt's qml tool on the module installed there.
function(run what)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${what} failed (${status}):\n${out}")
    endif()
endfunction()

file(REMOVE_RECURSE "${WORK_DIR}")
set(prefix "${WORK_DIR}/prefix")
foreach(component Runtime Qml)
    run("Installing ${component}" ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${prefix}" --component ${component})
endforeach()

# The module in Qt's QML folder of the prefix, as Qt's own modules are.
set(module "${prefix}/${QML_DIR}/DUvada/LiquidIndicator")
foreach(file qmldir plugins.qmltypes libduvadaliquidindicatorquick.so)
    if(NOT EXISTS "${module}/${file}")
        file(GLOB_RECURSE installed RELATIVE "${prefix}" "${prefix}/*")
        message(FATAL_ERROR "${module}/${file} is not installed:\n${installed}")
    endif()
endforeach()

# It starts and keeps running until stopped, the module found and its item
# created: a missing module or a failing item ends the qml tool at once.
set(ENV{QML_IMPORT_PATH} "${prefix}/${QML_DIR}")
# The module's plugin links the display library, which a prefix other than
# /usr has where the dynamic linker does not look by itself.
file(GLOB_RECURSE library "${prefix}/*/libDUvadaLiquidIndicator.so.1")
get_filename_component(library_dir "${library}" DIRECTORY)
set(ENV{LD_LIBRARY_PATH} "${library_dir}")
execute_process(COMMAND "${QML_RUNTIME}" "${SOURCE_DIR}/examples/qml-stopwatch/main.qml" TIMEOUT 3
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status MATCHES "timeout")
    message(FATAL_ERROR "The QML stopwatch ended (${status}):\n${out}")
endif()
if(out MATCHES "module \"DUvada.LiquidIndicator\"|Cannot load library|is not a type|Error")
    message(FATAL_ERROR "The QML stopwatch reported a problem:\n${out}")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
