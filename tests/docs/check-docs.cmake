# cmake -DDOXYGEN=<doxygen> -DDOXYFILE=<the configured Doxyfile> -DWORK_DIR=<scratch> -P check-docs.cmake
#
# Generates the display widget's reference pages into a scratch folder with
# the configuration of the target duvada_docs, and fails on any warning:
# a public member without documentation, an unknown command, a parameter
# name that is not the function's.
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
# The target's configuration, written elsewhere; warnings on standard error.
file(WRITE "${WORK_DIR}/Doxyfile"
    "@INCLUDE = ${DOXYFILE}\nOUTPUT_DIRECTORY = ${WORK_DIR}\nWARN_LOGFILE =\nWARN_AS_ERROR = FAIL_ON_WARNINGS\n")
execute_process(COMMAND "${DOXYGEN}" Doxyfile WORKING_DIRECTORY "${WORK_DIR}"
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR err MATCHES "warning|error")
    message(FATAL_ERROR "Doxygen reports problems in the widget's documentation (status ${status}):\n${err}${out}")
endif()
if(NOT EXISTS "${WORK_DIR}/html/classDUvada_1_1TDUvadaLiquidIndicator.html")
    message(FATAL_ERROR "Doxygen made no page for DUvada::TDUvadaLiquidIndicator:\n${out}")
endif()
