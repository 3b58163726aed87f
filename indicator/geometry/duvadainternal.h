#pragma once
// DUVADA_INTERNAL_EXPORT marks what the library exports beyond its API for
// its own plugins, the QML module and the Designer plugin, which link the
// library rather than a copy of it: the frame they are built on. None of it
// is installed as a header, and none of it is promised across releases.

#include "duvadaglobal.h"

#define DUVADA_INTERNAL_EXPORT DUVADA_EXPORT
