# The display widget as a package of its own: `cmake --install` puts its
# static libraries, its public headers and DUvadaLiquidIndicatorConfig.cmake
# into the prefix, under the install component Development (the program's
# Debian package takes only the component infuzo). Another project then
# writes find_package(DUvadaLiquidIndicator CONFIG REQUIRED) and links
# DUvadaLiquidIndicator::DUvadaLiquidIndicator.
#
# Static, as the program links it: the widget's virtual setters and private
# part need no stable binary interface, and nothing has to be found at run time.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(duvada_name DUvadaLiquidIndicator)
set(duvada_includedir ${CMAKE_INSTALL_INCLUDEDIR}/${duvada_name})
set(duvada_cmakedir ${CMAKE_INSTALL_LIBDIR}/cmake/${duvada_name})

set_target_properties(infuzo_indicator PROPERTIES OUTPUT_NAME ${duvada_name} EXPORT_NAME ${duvada_name})
set_target_properties(infuzo_indicator_geometry PROPERTIES
    OUTPUT_NAME ${duvada_name}Geometry EXPORT_NAME Geometry)
set_target_properties(infuzo_indicator_frame PROPERTIES OUTPUT_NAME ${duvada_name}Frame EXPORT_NAME Frame)
set_target_properties(infuzo_platform_gui PROPERTIES
    OUTPUT_NAME ${duvada_name}Platform EXPORT_NAME Platform)
set_target_properties(infuzo_platform_widgets PROPERTIES
    OUTPUT_NAME ${duvada_name}PlatformWidgets EXPORT_NAME PlatformWidgets)
target_include_directories(infuzo_indicator INTERFACE $<INSTALL_INTERFACE:${duvada_includedir}>)
add_library(${duvada_name}::${duvada_name} ALIAS infuzo_indicator)

install(TARGETS infuzo_indicator infuzo_indicator_frame infuzo_indicator_geometry infuzo_platform_gui
        infuzo_platform_widgets
    EXPORT ${duvada_name}Targets
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Development)
install(FILES
        ${PROJECT_SOURCE_DIR}/indicator/duvadaliquidindicator.h
        ${PROJECT_SOURCE_DIR}/indicator/indicatortypes.h
        ${PROJECT_SOURCE_DIR}/platform/tcolor.h
    DESTINATION ${duvada_includedir} COMPONENT Development)
install(EXPORT ${duvada_name}Targets NAMESPACE ${duvada_name}::
    DESTINATION ${duvada_cmakedir} COMPONENT Development)

configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/${duvada_name}Config.cmake.in
    ${PROJECT_BINARY_DIR}/${duvada_name}Config.cmake INSTALL_DESTINATION ${duvada_cmakedir})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/${duvada_name}ConfigVersion.cmake
    VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/${duvada_name}Config.cmake ${PROJECT_BINARY_DIR}/${duvada_name}ConfigVersion.cmake
    DESTINATION ${duvada_cmakedir} COMPONENT Development)
