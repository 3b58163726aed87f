#pragma once
/*!
 * \file duvadaglobal.h
 * \brief Symbol visibility of the display widget's library.
 *
 * The library is built with hidden symbols; what carries DUVADA_EXPORT is
 * its interface. Projects that link the static library get DUVADA_STATIC
 * from its CMake and pkg-config files; those that link the shared one define
 * nothing. The library's own parts see DUVADA_BUILDING, also where one of
 * them uses another as static.
 */

#include <QtCore/qglobal.h>

/*!
 * \def DUVADA_EXPORT
 * \brief Marks a class or variable of the library's interface: exported
 * while the library is built, imported by a program that links the shared
 * library, and empty with DUVADA_STATIC.
 */
#if defined(DUVADA_BUILDING)
#define DUVADA_EXPORT Q_DECL_EXPORT
#elif defined(DUVADA_STATIC)
#define DUVADA_EXPORT
#else
#define DUVADA_EXPORT Q_DECL_IMPORT
#endif
