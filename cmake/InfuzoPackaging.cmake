# Installing the timer program as a desktop application, and its Debian package.
#
# Included from app/CMakeLists.txt, where the application id and the maker's
# settings are set. Every file of the program is installed in the component
# "infuzo"; the package holds that component only, so that other install
# rules of the project (the display widget's development files) stay out of it.
#
#   cmake --install build --prefix P --component infuzo
#   cmake --build build --target infuzo infuzo_docs && cd build && cpack
#                                      # infuzo_<version>_<arch>.deb
#
# scripts/package does the latter, after installing what it needs.

include(GNUInstallDirs)

# Installing and packaging take what is built and build nothing more: the
# program is a few targets of many (tests, benchmarks, tools).
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON CACHE BOOL "install and package without building all")

set(INFUZO_RELEASE_DATE "2026-12-15")
set(INFUZO_RELEASE_DATE_RFC2822 "Tue, 15 Dec 2026 12:00:00 +0000")
set(INFUZO_MAINTAINER "${INFUZO_DEVELOPER} <${INFUZO_EMAIL_ADDRESS}>")
# No licence has been chosen for the program yet: the metadata and the
# package's copyright file say so rather than name one.
set(INFUZO_PROJECT_LICENSE "LicenseRef-proprietary")

# The menu categories, for the desktop entry and the metadata alike.
set(INFUZO_CATEGORIES Utility Clock)
list(JOIN INFUZO_CATEGORIES ";" INFUZO_DESKTOP_CATEGORIES)
list(TRANSFORM INFUZO_CATEGORIES PREPEND "    <category>" OUTPUT_VARIABLE categoryLines)
list(TRANSFORM categoryLines APPEND "</category>")
list(JOIN categoryLines "\n" INFUZO_METAINFO_CATEGORIES)

set(packaging ${PROJECT_SOURCE_DIR}/packaging)
set(generated ${PROJECT_BINARY_DIR}/packaging)
configure_file(${packaging}/infuzo.desktop.in ${generated}/${INFUZO_APP_ID}.desktop @ONLY)
configure_file(${packaging}/infuzo.metainfo.xml.in ${generated}/${INFUZO_APP_ID}.metainfo.xml @ONLY)
configure_file(${packaging}/infuzo.1.in ${generated}/infuzo.1 @ONLY)
configure_file(${packaging}/changelog.in ${generated}/changelog @ONLY)
configure_file(${packaging}/copyright.in ${generated}/copyright @ONLY)

# Manual pages and the changelog are installed compressed, without a time
# stamp in the gzip header so that builds are reproducible.
add_custom_command(
    OUTPUT ${generated}/infuzo.1.gz ${generated}/changelog.gz
    COMMAND gzip -9nkf ${generated}/infuzo.1 ${generated}/changelog
    DEPENDS ${generated}/infuzo.1 ${generated}/changelog
    COMMENT "Compressing the manual page and the changelog")
add_custom_target(infuzo_docs ALL DEPENDS ${generated}/infuzo.1.gz ${generated}/changelog.gz)

set(component COMPONENT infuzo)
install(TARGETS infuzo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} ${component})
install(FILES ${generated}/${INFUZO_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications ${component})
install(FILES ${generated}/${INFUZO_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo ${component})
install(FILES ${INFUZO_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${INFUZO_APP_ID}.svg ${component})
foreach(size file IN ZIP_LISTS INFUZO_ICON_SIZES INFUZO_ICON_FILES)
    install(FILES ${file} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${INFUZO_APP_ID}.png ${component})
endforeach()
install(FILES ${generated}/infuzo.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 ${component})
install(FILES ${generated}/copyright ${generated}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/infuzo ${component})

# The Debian packages: the program's, and the display widget's two for
# developers. One package a component; cpack makes the program's alone, and
#   cpack -D CPACK_COMPONENTS_ALL="Development;Designer"
# (scripts/package --widget) the widget's.
set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL infuzo)
set(CPACK_PACKAGE_NAME infuzo)
set(CPACK_PACKAGE_VENDOR "${INFUZO_DEVELOPER}")
set(CPACK_PACKAGE_CONTACT "${INFUZO_MAINTAINER}")
# Each package's description starts with its summary line: CPack would put
# a common CPACK_PACKAGE_DESCRIPTION_SUMMARY before every package's.
set(CPACK_DEBIAN_INFUZO_DESCRIPTION "countdown timer for steeping tea
Set the steeping time in steps of 15 seconds and press Start: the timer
minimises itself while the remaining time runs down in its window and in
the taskbar title. When the tea is ready it comes back, plays a chime and
says so. The steeping time is remembered for next time, and the launcher
offers ready-made times for green, black and herbal tea.")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};${PROJECT_NAME};ALL;/")
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${INFUZO_WEB_ADDRESS}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the program loads at run time and no shared library names: Qt's
# Wayland platform plugin, which it chooses by itself where only a Wayland
# display answers (X11's is part of libqt6gui6). The chime plays through
# libpulse, a dependency of Qt Multimedia's own library, which the sound
# module links: no media plugin and no GStreamer element is loaded. The fonts the windows are drawn for are
# recommended; without them fontconfig's default stands in.
set(CPACK_DEBIAN_INFUZO_PACKAGE_NAME infuzo)
set(CPACK_DEBIAN_INFUZO_PACKAGE_DEPENDS "qt6-wayland")
set(CPACK_DEBIAN_INFUZO_PACKAGE_RECOMMENDS "fonts-dejavu-core, fonts-liberation")

# The display widget's library, headers, CMake and pkg-config files. Building
# against the headers needs Qt's own development files.
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libduvadaliquidindicator-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
# Its QML module needs Qt Quick's own QML module at run time.
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS "qt6-base-dev (>= 6.4), qml6-module-qtquick")
set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION "segment and dot-matrix display widget for Qt 6 (development files)
A Qt Widgets display of 7-segment, 9-segment or 5 x 7 dot-matrix cells in
raised or sunken bevels, in colour schemes or with bitmap materials, turned
by any angle and optionally transparent. This package holds the library, its
headers, its CMake package (find_package(DUvadaLiquidIndicator CONFIG)), its
pkg-config file, and the QML module DUvada.LiquidIndicator with the same
display as a Qt Quick item.")
# The Qt Designer plugin, in the folder where Designer looks for plugins.
set(CPACK_DEBIAN_DESIGNER_PACKAGE_NAME duvadaliquidindicator-designer)
set(CPACK_DEBIAN_DESIGNER_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_DESIGNER_PACKAGE_RECOMMENDS "qt6-designer, libduvadaliquidindicator-dev")
set(CPACK_DEBIAN_DESIGNER_DESCRIPTION "segment and dot-matrix display widget for Qt Designer
Adds the display widget to Qt Designer's widget box under Display Widgets,
with every property in Designer's property editor: colours with the colour
picker, materials as pixmaps. Forms that use it compile with uic against
libduvadaliquidindicator-dev.")
include(CPack)

# Each package has its copyright and changelog in its own documentation folder.
foreach(package_component libduvadaliquidindicator-dev:Development duvadaliquidindicator-designer:Designer)
    string(REPLACE ":" ";" pair ${package_component})
    list(GET pair 0 package)
    list(GET pair 1 doc_component)
    install(FILES ${generated}/copyright ${generated}/changelog.gz
            DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${doc_component})
endforeach()
