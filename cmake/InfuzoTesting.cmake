# infuzo_add_test(<name> SOURCES <files...> LIBS <targets...> [GUI])
#
# One Qt Test executable registered with CTest. Tests run on Qt's offscreen
# platform so that they need no display; GUI only marks the test's label.
function(infuzo_add_test name)
    cmake_parse_arguments(ARG "GUI" "" "SOURCES;LIBS" ${ARGN})
    qt_add_executable(${name} ${ARG_SOURCES})
    set_target_properties(${name} PROPERTIES MACOSX_BUNDLE OFF WIN32_EXECUTABLE OFF)
    target_link_libraries(${name} PRIVATE Qt::Test ${ARG_LIBS})
    add_test(NAME ${name} COMMAND ${name})
    set(label core)
    if(ARG_GUI)
        set(label gui)
    endif()
    set_tests_properties(${name} PROPERTIES
        LABELS ${label}
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=0")
endfunction()
