# The display library's reference pages: Doxygen HTML from its installed
# headers, docs/mainpage.md and the QML type's page docs/qml.md, into
# <build>/docs/html of this project, and where Qt's qhelpgenerator is found
# (Debian: qt6-documentation-tools) the same pages as a Qt help file,
# <build>/docs/duvadaliquidindicator.qch, for Qt Creator and Qt Assistant.
#   cmake --build build --target duvada_docs
# Only where Doxygen (doxygen) is found. Any documentation warning (a public
# member without a comment, an unknown command, a wrong parameter name) fails
# the target, and the test duvada_docs (tests/docs) fails likewise. With
# DUVADA_INSTALL both go into the install component Documentation: the
# pages into share/doc/<DUVADA_DOC_PACKAGE>/html, the help file into Qt's
# documentation folder (share/qt6/doc), where Qt Creator finds it.
#
# Expects duvada_public_headers: the headers the package installs.
find_package(Doxygen QUIET)
if(NOT DOXYGEN_FOUND)
    message(STATUS "Widget reference pages not built: Doxygen (doxygen) was not found")
    return()
endif()

set(duvada_docs_output ${PROJECT_BINARY_DIR}/docs)
set(duvada_docs_mainpage ${PROJECT_SOURCE_DIR}/docs/mainpage.md)
set(duvada_docs_pages ${duvada_docs_mainpage} ${PROJECT_SOURCE_DIR}/docs/qml.md)
find_program(DUVADA_QHELPGENERATOR qhelpgenerator
    HINTS ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_LIBEXECS} /usr/lib/qt6/libexec NO_DEFAULT_PATH)
set(duvada_qch duvadaliquidindicator.qch)
if(DUVADA_QHELPGENERATOR)
    set(duvada_docs_qhp YES)
else()
    set(duvada_docs_qhp NO)
    message(STATUS "Qt help file of the display library not made: Qt's qhelpgenerator (qt6-documentation-tools) was not found")
endif()
# The forwarding header LiquidIndicator holds nothing to document.
set(duvada_documented_headers ${duvada_public_headers})
list(FILTER duvada_documented_headers EXCLUDE REGEX "/LiquidIndicator$")
set(duvada_docs_input "")
foreach(file IN LISTS duvada_documented_headers duvada_docs_pages)
    string(APPEND duvada_docs_input " \"${file}\"")
endforeach()
set(duvada_doxyfile ${duvada_docs_output}/Doxyfile)
configure_file(${PROJECT_SOURCE_DIR}/docs/Doxyfile.in ${duvada_doxyfile} @ONLY)

add_custom_target(duvada_docs ALL
    COMMAND Doxygen::doxygen ${duvada_doxyfile}
    WORKING_DIRECTORY ${duvada_docs_output}
    DEPENDS ${duvada_public_headers} ${duvada_docs_pages}
    COMMENT "Generating the display widget's reference pages in ${duvada_docs_output}/html"
    VERBATIM)
# For the test, which runs the same configuration into a scratch folder
# (Doxygen's imported target is not seen outside this folder).
set_target_properties(duvada_docs PROPERTIES
    DUVADA_DOXYGEN ${DOXYGEN_EXECUTABLE} DUVADA_DOXYFILE ${duvada_doxyfile})

if(NOT DUVADA_INSTALL)
    return()
endif()
set(DUVADA_DOC_PACKAGE libduvadaliquidindicator-doc CACHE STRING
    "The folder under share/doc that the reference pages are installed into")
install(DIRECTORY ${duvada_docs_output}/html/ DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${DUVADA_DOC_PACKAGE}/html
    COMPONENT Documentation OPTIONAL)
if(DUVADA_QHELPGENERATOR)
    install(FILES ${duvada_docs_output}/${duvada_qch} DESTINATION ${CMAKE_INSTALL_DATADIR}/qt6/doc
        COMPONENT Documentation OPTIONAL)
endif()
