# The display widget's reference pages: Doxygen HTML from its installed
# headers and docs/widget/mainpage.md, into <build>/docs/widget/html.
#   cmake --build build --target duvada_docs
# Only where Doxygen (doxygen) is found. Any documentation warning (a public
# member without a comment, an unknown command, a wrong parameter name) fails
# the target, and the test duvada_docs (tests/docs) fails likewise.
#
# Expects duvada_public_headers: the headers the package installs.
find_package(Doxygen QUIET)
if(NOT DOXYGEN_FOUND)
    message(STATUS "Widget reference pages not built: Doxygen (doxygen) was not found")
    return()
endif()

set(duvada_docs_output ${PROJECT_BINARY_DIR}/docs/widget)
set(duvada_docs_mainpage ${PROJECT_SOURCE_DIR}/docs/widget/mainpage.md)
set(duvada_docs_input "")
foreach(file IN LISTS duvada_public_headers duvada_docs_mainpage)
    string(APPEND duvada_docs_input " \"${file}\"")
endforeach()
set(duvada_doxyfile ${duvada_docs_output}/Doxyfile)
configure_file(${PROJECT_SOURCE_DIR}/docs/widget/Doxyfile.in ${duvada_doxyfile} @ONLY)

add_custom_target(duvada_docs
    COMMAND Doxygen::doxygen ${duvada_doxyfile}
    WORKING_DIRECTORY ${duvada_docs_output}
    DEPENDS ${duvada_public_headers} ${duvada_docs_mainpage}
    COMMENT "Generating the display widget's reference pages in ${duvada_docs_output}/html"
    VERBATIM)
# For the test, which runs the same configuration into a scratch folder
# (Doxygen's imported target is not seen outside this folder).
set_target_properties(duvada_docs PROPERTIES
    DUVADA_DOXYGEN ${DOXYGEN_EXECUTABLE} DUVADA_DOXYFILE ${duvada_doxyfile})
