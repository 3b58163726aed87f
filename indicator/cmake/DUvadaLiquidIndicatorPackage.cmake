# The library that programs link, made from the objects of the layers
# (duvada_geometry, duvada_raster, duvada_frame, duvada_widget), and where
# DUVADA_INSTALL is on its install rules.
#
# libDUvadaLiquidIndicator is shared by default (DUVADA_SHARED=OFF makes it
# static). The objects are compiled with hidden symbols: what carries
# DUVADA_EXPORT is visible, the widget's interface and, for the library's own
# QML and Designer plugins, the frame they are built on, which is no API.
#
# Another project in the same build links DUvadaLiquidIndicator::DUvadaLiquidIndicator.
# Installed, it writes find_package(DUvadaLiquidIndicator CONFIG) and links the
# same name, or asks pkg-config for DUvadaLiquidIndicator. Install components:
#   Runtime      the shared library (libDUvadaLiquidIndicator.so.<major>)
#   Development  headers, the link, the CMake package, the pkg-config file
#   Qml          the QML module DUvada.LiquidIndicator (quick/)
#   Designer     the Qt Designer plugin (designer/)
#   Documentation  the reference pages and their Qt help file (DUvadaLiquidIndicatorDocs.cmake)
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

option(DUVADA_SHARED "Make the display library shared (ON) or static (OFF)" ON)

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
set(duvada_parts duvada_geometry duvada_raster duvada_frame duvada_widget)

foreach(part IN LISTS duvada_parts)
    set_target_properties(${part} PROPERTIES
        POSITION_INDEPENDENT_CODE ON CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    # What links an internal static library compiles the interface as static.
    target_compile_definitions(${part} PRIVATE DUVADA_BUILDING INTERFACE DUVADA_STATIC)
endforeach()

# Shared objects are linked with every relocation resolved at load time and
# then made read-only, as Debian hardens its libraries (bindnow).
set(DUVADA_HARDENED_LINK)
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" AND NOT APPLE AND NOT WIN32)
    set(DUVADA_HARDENED_LINK -Wl,-z,relro -Wl,-z,now)
endif()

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
    target_include_directories(${target} INTERFACE
        $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/include> $<INSTALL_INTERFACE:${duvada_includedir}>)
    if(type STREQUAL "STATIC")
        target_compile_definitions(${target} INTERFACE DUVADA_STATIC)
    else()
        set_target_properties(${target} PROPERTIES
            VERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}
            SOVERSION ${PROJECT_VERSION_MAJOR})
        if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" AND NOT APPLE AND NOT WIN32)
            set(map ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/${duvada_name}.map)
            target_link_options(${target} PRIVATE -Wl,--version-script=${map} ${DUVADA_HARDENED_LINK})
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

# The reference pages of the installed headers.
include(${CMAKE_CURRENT_LIST_DIR}/DUvadaLiquidIndicatorDocs.cmake)

if(NOT DUVADA_INSTALL)
    return()
endif()

install(TARGETS duvadaliquidindicator EXPORT ${duvada_name}Targets
    ARCHIVE DESTINATION ${duvada_libdir} COMPONENT Development
    LIBRARY DESTINATION ${duvada_libdir} COMPONENT Runtime NAMELINK_COMPONENT Development
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT Runtime)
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
