#pragma once
// Checking a display's pixels: a known palette for the system colours, the
// region of a polygon list, and the first pixel of a region that is off.

#include "painting.h"
#include "regionoracle.h"

#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QRegion>

#include <functional>
#include <optional>

constexpr QRgb kButtonFace = 0xFFE0E0E0; // clBtnFace under SetTestPalette
constexpr QRgb kWindowText = 0xFF203040; // clWindowText under SetTestPalette

inline void SetTestPalette()
{
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Button, QColor::fromRgb(kButtonFace));
    palette.setColor(QPalette::WindowText, QColor::fromRgb(kWindowText));
    QApplication::setPalette(palette);
}

inline QRegion RegionOf(const DUvada::PolygonList &list)
{
    return Oracle::CreatePolyPolygonRgn(Oracle::ToQPolygons(list));
}

// The first pixel of the image inside the region whose colour is not `want`, if any.
inline std::optional<QPoint> Stray(const QImage &image, const QRegion &region,
                                   const std::function<QRgb(QPoint)> &want)
{
    for (const QRect &rect : region)
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                if (image.pixel(x, y) != want({x, y}))
                    return QPoint(x, y);
    return std::nullopt;
}

inline QString Where(const std::optional<QPoint> &p)
{
    return p ? QString("at %1,%2").arg(p->x()).arg(p->y()) : QString();
}
