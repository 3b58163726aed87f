#pragma once
// Printing and data-table support for the geometry value types.

#include "indicatortypes.h"

#include <QMetaType>
#include <QTest>

#include <initializer_list>
#include <string>

namespace Indicator {

inline std::string ToText(TPoint p)
{
    return "(" + std::to_string(p.X) + "," + std::to_string(p.Y) + ")";
}

// Found by QCOMPARE through argument-dependent lookup.
inline char *toString(const TPoint &p)
{
    return qstrdup(ToText(p).c_str());
}

inline char *toString(const Tpoints &points)
{
    std::string text = "[";
    for (const TPoint &p : points)
        text += ToText(p);
    return qstrdup((text + "]").c_str());
}

inline char *toString(const Tintegers &values)
{
    std::string text = "[";
    for (std::size_t i = 0; i < values.size(); ++i)
        text += (i ? " " : "") + std::to_string(values[i]);
    return qstrdup((text + "]").c_str());
}

} // namespace Indicator

Q_DECLARE_METATYPE(Indicator::TPoint)
Q_DECLARE_METATYPE(Indicator::Tpoints)
