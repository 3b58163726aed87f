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

# The Debian packages: the program's, and the display library's six. One
# package a component; cpack makes the program's alone, and
#   cpack -D CPACK_COMPONENTS_ALL="Runtime;Development;Qml;Designer;Documentation;Python"
# (scripts/package --widget) the library's.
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

# The display library's packages, the way Debian ships Qt libraries: the
# shared library, its development files, its QML module, its Designer plugin,
# its reference pages and its Python module for PyQt6, one package each. Each depends on the library at
# exactly this version: they share its internal interface.
set(duvada_exact "libduvadaliquidindicator1 (= ${PROJECT_VERSION})")
set(duvada_summary "segment and dot-matrix display widget for Qt 6")
set(duvada_about "A Qt display of 7-segment, 9-segment or 5 x 7 dot-matrix cells in raised or
sunken bevels, in colour schemes or with bitmap materials, turned by any
angle and optionally transparent, as a Qt Widgets widget and a Qt Quick item.")

set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME libduvadaliquidindicator1)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_RUNTIME_DESCRIPTION "${duvada_summary}
${duvada_about}
.
This package holds the shared library.")
# The shlibs file of the library (libDUvadaLiquidIndicator 1 ...); the
# program's package holds no library with a soname and gets none.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
# The library's own packages find it in the build, not on the system.
get_target_property(duvada_library_dir duvadaliquidindicator LIBRARY_OUTPUT_DIRECTORY)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${duvada_library_dir})

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libduvadaliquidindicator-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
# Building against the headers needs Qt's own development files.
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS "${duvada_exact}, qt6-base-dev (>= 6.4)")
set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION "${duvada_summary} (development files)
${duvada_about}
.
This package holds the headers, the CMake package
(find_package(DUvadaLiquidIndicator CONFIG)) and the pkg-config file.")

set(CPACK_DEBIAN_QML_PACKAGE_NAME qml6-module-duvada-liquidindicator)
set(CPACK_DEBIAN_QML_PACKAGE_SECTION libs)
# Qt Quick's own QML module, which the item's module depends on at run time,
# and the modules that `import QtQuick` loads in turn: Debian 12's
# qml6-module-qtquick does not depend on them, and without QtQml.WorkerScript
# no QML file importing QtQuick loads.
set(CPACK_DEBIAN_QML_PACKAGE_DEPENDS
    "${duvada_exact}, qml6-module-qtquick, qml6-module-qtqml, qml6-module-qtqml-workerscript")
set(CPACK_DEBIAN_QML_DESCRIPTION "${duvada_summary} (QML module)
${duvada_about}
.
This package holds the QML module DUvada.LiquidIndicator with the item
LiquidIndicator.")

# The Qt Designer plugin, in the folder where Designer looks for plugins.
set(CPACK_DEBIAN_DESIGNER_PACKAGE_NAME duvadaliquidindicator-designer)
set(CPACK_DEBIAN_DESIGNER_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_DESIGNER_PACKAGE_DEPENDS "${duvada_exact}")
set(CPACK_DEBIAN_DESIGNER_PACKAGE_RECOMMENDS "designer-qt6, libduvadaliquidindicator-dev")
set(CPACK_DEBIAN_DESIGNER_DESCRIPTION "${duvada_summary} (Qt Designer plugin)
${duvada_about}
.
This package adds the display widget to Qt Designer's widget box under
Display Widgets, with every property in Designer's property editor. Forms
that use it compile with uic against libduvadaliquidindicator-dev.")

set(CPACK_DEBIAN_DOCUMENTATION_PACKAGE_NAME libduvadaliquidindicator-doc)
set(CPACK_DEBIAN_DOCUMENTATION_PACKAGE_SECTION doc)
set(CPACK_DEBIAN_DOCUMENTATION_PACKAGE_ARCHITECTURE all)
set(CPACK_DEBIAN_DOCUMENTATION_DESCRIPTION "${duvada_summary} (documentation)
${duvada_about}
.
This package holds the reference pages of the widget's classes and of the
QML type, as HTML and as a Qt help file for Qt Creator and Qt Assistant.")

# The Python module duvada, built on PyQt6's sip module of ABI 13 (as PyQt6
# itself depends on it) and Python's stable ABI, so no Python version is named.
set(CPACK_DEBIAN_PYTHON_PACKAGE_NAME python3-duvadaliquidindicator)
set(CPACK_DEBIAN_PYTHON_PACKAGE_SECTION python)
set(CPACK_DEBIAN_PYTHON_PACKAGE_DEPENDS
    "${duvada_exact}, python3-pyqt6 (>= 6.4), python3-pyqt6.sip (>= 13.4), python3-pyqt6.sip (<< 14), python3:any")
set(CPACK_DEBIAN_PYTHON_PACKAGE_SUGGESTS "pyqt6-dev-tools, qml6-module-duvada-liquidindicator, python3-pyqt6.qtquick")
set(CPACK_DEBIAN_PYTHON_DESCRIPTION "${duvada_summary} (Python 3 module for PyQt6)
${duvada_about}
.
This package holds the Python module duvada, whose class LiquidIndicator is
the widget as a PyQt6 QWidget, and the plugin of PyQt6.uic (pyqt6-dev-tools)
that loads Qt Designer forms naming it.")

# The reference pages registered with doc-base, as Debian's documentation
# packages are.
configure_file(${packaging}/duvada-doc-base.in ${generated}/libduvadaliquidindicator-doc @ONLY)
install(FILES ${generated}/libduvadaliquidindicator-doc DESTINATION ${CMAKE_INSTALL_DATADIR}/doc-base
    COMPONENT Documentation)

# CPack calls ldconfig from maintainer scripts of its own, which Debian
# replaced with a trigger: the library's package is made again with the trigger
# and without them.
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/InfuzoDebTrigger.cmake)
include(CPack)

# Each package has its copyright and changelog in its own documentation folder.
foreach(package_component libduvadaliquidindicator1:Runtime libduvadaliquidindicator-dev:Development
        qml6-module-duvada-liquidindicator:Qml duvadaliquidindicator-designer:Designer
        libduvadaliquidindicator-doc:Documentation python3-duvadaliquidindicator:Python)
    string(REPLACE ":" ";" pair ${package_component})
    list(GET pair 0 package)
    list(GET pair 1 doc_component)
    install(FILES ${generated}/copyright ${generated}/changelog.gz
            DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${doc_component})
endforeach()
