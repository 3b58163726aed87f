#pragma once
// Printing and data-table support for the geometry value types.

#include "indicatortypes.h"

#include <QMetaType>
#include <QTest>

#include <initializer_list>
#include <string>

namespace DUvada {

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

} // namespace DUvada

Q_DECLARE_METATYPE(DUvada::TPoint)
Q_DECLARE_METATYPE(DUvada::Tpoints)

// Data rows: the window region's corners of the timer's 193 x 65 display at
// the worked example's angles, as the layout computes them and as the widget
// takes them for its window shape.
inline void AddTimerDisplayCornerRows()
{
    using DUvada::Tpoints;
    QTest::addColumn<int>("angle");
    QTest::addColumn<Tpoints>("corners");

    QTest::newRow("0") << 0 << Tpoints{{0, 0}, {193, 0}, {193, 65}, {0, 65}};
    QTest::newRow("900") << 900 << Tpoints{{0, 192}, {0, -1}, {65, -1}, {65, 192}};
    QTest::newRow("1800") << 1800 << Tpoints{{192, 64}, {-1, 64}, {-1, -1}, {192, -1}};
    QTest::newRow("450") << 450 << Tpoints{{0, 135}, {136, -1}, {182, 44}, {46, 181}};
}
