# cmake -DBUILD_DIR=<top build dir> -DTARGET_DIR=<the target's binary dir>
#       -DTARGET=<name> -DFORBIDDEN=<regex> -DREQUIRED=<regex> -P check-link-line.cmake
#
# Fails when the executable's link line names a library that matches
# FORBIDDEN. The link line is read where the generator keeps it (Makefiles:
# link.txt; Ninja: build.ninja), as the linker may drop unused libraries
# from the finished file. REQUIRED must match, so a line that was not found
# or not read cannot pass.
set(link_line "")
set(link_txt "${TARGET_DIR}/CMakeFiles/${TARGET}.dir/link.txt")
if(EXISTS "${link_txt}")
    file(READ "${link_txt}" link_line)
elseif(EXISTS "${BUILD_DIR}/build.ninja")
    file(READ "${BUILD_DIR}/build.ninja" ninja)
    string(REGEX MATCH "\nbuild [^\n]*${TARGET}: CXX_EXECUTABLE_LINKER" statement "${ninja}")
    if(statement)
        string(FIND "${ninja}" "${statement}" start)
        string(SUBSTRING "${ninja}" ${start} -1 rest)
        string(REGEX MATCH "LINK_LIBRARIES = [^\n]*" link_line "${rest}")
    endif()
endif()
if(link_line STREQUAL "")
    message(FATAL_ERROR "No link line of ${TARGET} found under ${BUILD_DIR}")
endif()
if(NOT link_line MATCHES "${REQUIRED}")
    message(FATAL_ERROR "The link line of ${TARGET} does not name ${REQUIRED}:\n${link_line}")
endif()
if(link_line MATCHES "${FORBIDDEN}")
    message(FATAL_ERROR "The link line of ${TARGET} names ${CMAKE_MATCH_0}:\n${link_line}")
endif()
message(STATUS "${TARGET} links none of ${FORBIDDEN}")
