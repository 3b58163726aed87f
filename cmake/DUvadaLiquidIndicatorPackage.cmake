# The display widget as a library of its own for other projects.
#
# The program, the tools and the tests link the widget's internal static
# libraries (infuzo_indicator and the two below it). From the same object
# files this file makes the library that is installed, libDUvadaLiquidIndicator:
# static by default, shared with DUVADA_SHARED=ON. Either way it holds
# everything the widget needs, and only the widget's interface is visible:
# the objects are compiled with hidden symbols, and the widget's class and
# its enumerations' meta-object carry DUVADA_EXPORT.
#
# `cmake --install --component Development` installs the library, its public
# headers, DUvadaLiquidIndicatorConfig.cmake and DUvadaLiquidIndicator.pc.
# Another project then writes find_package(DUvadaLiquidIndicator CONFIG) and
# links DUvadaLiquidIndicator::DUvadaLiquidIndicator, or asks pkg-config for
# DUvadaLiquidIndicator.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

option(DUVADA_SHARED "Install the display widget as a shared library instead of a static one" OFF)

set(duvada_name DUvadaLiquidIndicator)
# The library is specific to its architecture: on Debian and its kin it goes
# into the multiarch folder (lib/x86_64-linux-gnu), whatever the prefix, where
# CMake, pkg-config and the linker look under /usr and /usr/local alike.
if(CMAKE_LIBRARY_ARCHITECTURE AND EXISTS /etc/debian_version)
    set(duvada_libdir lib/${CMAKE_LIBRARY_ARCHITECTURE})
else()
    set(duvada_libdir ${CMAKE_INSTALL_LIBDIR})
endif()
set(duvada_includedir ${CMAKE_INSTALL_INCLUDEDIR}/${duvada_name})
set(duvada_cmakedir ${duvada_libdir}/cmake/${duvada_name})
set(duvada_public_headers
    ${PROJECT_SOURCE_DIR}/indicator/duvadaliquidindicator.h
    ${PROJECT_SOURCE_DIR}/indicator/indicatortypes.h
    ${PROJECT_SOURCE_DIR}/indicator/duvadaglobal.h)
set_property(GLOBAL PROPERTY DUVADA_PUBLIC_HEADERS ${duvada_public_headers})
set(duvada_parts infuzo_indicator infuzo_indicator_frame infuzo_indicator_geometry)

foreach(part IN LISTS duvada_parts)
    set_target_properties(${part} PROPERTIES
        POSITION_INDEPENDENT_CODE ON CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    # What links an internal static library compiles the interface as static.
    target_compile_definitions(${part} PRIVATE DUVADA_BUILDING INTERFACE DUVADA_STATIC)
endforeach()

# duvada_library(<target> STATIC|SHARED): the library of all the parts' objects.
function(duvada_library target type)
    set(objects)
    foreach(part IN LISTS duvada_parts)
        list(APPEND objects $<TARGET_OBJECTS:${part}>)
    endforeach()
    add_library(${target} ${type} ${objects})
    set_target_properties(${target} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
    set_target_properties(${target} PROPERTIES OUTPUT_NAME ${duvada_name} EXPORT_NAME ${duvada_name}
        LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/duvada/${type}
        ARCHIVE_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/duvada/${type})
    target_link_libraries(${target} PUBLIC Qt::Widgets)
    target_include_directories(${target} INTERFACE $<INSTALL_INTERFACE:${duvada_includedir}>)
    if(type STREQUAL "STATIC")
        target_compile_definitions(${target} INTERFACE DUVADA_STATIC)
    else()
        set_target_properties(${target} PROPERTIES
            VERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}
            SOVERSION ${PROJECT_VERSION_MAJOR})
        if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" AND NOT APPLE AND NOT WIN32)
            set(map ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/${duvada_name}.map)
            target_link_options(${target} PRIVATE -Wl,--version-script=${map})
            set_target_properties(${target} PROPERTIES LINK_DEPENDS ${map})
        endif()
    endif()
endfunction()

if(DUVADA_SHARED)
    duvada_library(duvadaliquidindicator SHARED)
    set(duvada_pc_cflags "")
else()
    duvada_library(duvadaliquidindicator STATIC)
    set(duvada_pc_cflags " -DDUVADA_STATIC")
endif()
add_library(${duvada_name}::${duvada_name} ALIAS duvadaliquidindicator)
# The shared form is built beside the static one for the test of what it
# exports; only a link of objects that are built anyway.
if(INFUZO_TESTS AND NOT DUVADA_SHARED)
    duvada_library(duvadaliquidindicator_shared SHARED)
endif()

install(TARGETS duvadaliquidindicator EXPORT ${duvada_name}Targets
    ARCHIVE DESTINATION ${duvada_libdir} COMPONENT Development
    LIBRARY DESTINATION ${duvada_libdir} COMPONENT Development NAMELINK_COMPONENT Development)
install(FILES ${duvada_public_headers} DESTINATION ${duvada_includedir} COMPONENT Development)
install(EXPORT ${duvada_name}Targets NAMESPACE ${duvada_name}::
    DESTINATION ${duvada_cmakedir} COMPONENT Development)

configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/${duvada_name}Config.cmake.in
    ${PROJECT_BINARY_DIR}/${duvada_name}Config.cmake INSTALL_DESTINATION ${duvada_cmakedir})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/${duvada_name}ConfigVersion.cmake
    VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/${duvada_name}Config.cmake ${PROJECT_BINARY_DIR}/${duvada_name}ConfigVersion.cmake
    DESTINATION ${duvada_cmakedir} COMPONENT Development)

# The pkg-config file finds the prefix from its own place, so the installed
# tree can move (a package's /usr, or any scratch prefix).
file(RELATIVE_PATH duvada_pc_to_prefix /${duvada_libdir}/pkgconfig /)
string(REGEX REPLACE "/$" "" duvada_pc_to_prefix "${duvada_pc_to_prefix}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/${duvada_name}.pc.in ${PROJECT_BINARY_DIR}/${duvada_name}.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/${duvada_name}.pc
    DESTINATION ${duvada_libdir}/pkgconfig COMPONENT Development)

# The reference pages of the installed headers.
include(${CMAKE_CURRENT_LIST_DIR}/DUvadaLiquidIndicatorDocs.cmake)
