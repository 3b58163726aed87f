#pragma once
// What the tests of frames at device pixel ratios share, for the widget and
// the Qt Quick item alike: the screens by ratio, a material of colour
// fields, and the checks that a frame is drawn at the device's resolution.

#include "painting.h"
#include "regionoracle.h"

#include <QGuiApplication>
#include <QImage>
#include <QPolygonF>
#include <QScreen>

#include <set>
#include <vector>

// What the window shows behind the display.
inline const QColor kBehind(255, 0, 255);

inline QScreen *ScreenOfRatio(double ratio)
{
    for (QScreen *screen : QGuiApplication::screens())
        if (screen->devicePixelRatio() == ratio)
            return screen;
    return nullptr;
}

// Eight large colour fields, 4 x 2.
inline QImage EightFields()
{
    QImage material(4, 2, QImage::Format_RGB32);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            material.setPixel(x, y, qRgb(40 + 60 * x, 200 - 120 * y, 30 * x + 90 * y));
    return material;
}

// The pixel at the centre of each polygon, in the list's order.
inline std::vector<QRgb> CentreColours(const QImage &frame, const DUvada::PolygonList &list)
{
    std::vector<QRgb> colours;
    for (const QPolygon &polygon : Oracle::ToQPolygons(list)) {
        const QPointF centre = QPolygonF(polygon).boundingRect().center();
        colours.push_back(frame.pixel(int(centre.x()), int(centre.y())));
    }
    return colours;
}

inline std::set<QRgb> ColoursOf(const QImage &image)
{
    std::set<QRgb> colours;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            colours.insert(rgb.pixel(x, y));
    return colours;
}

// Whether some 2 x 2 block at even coordinates holds two colours: an edge
// finer than a logical pixel, which a pixel-doubled 1x frame cannot have.
inline bool HasFinerEdge(const QImage &frame)
{
    for (int y = 0; y + 1 < frame.height(); y += 2)
        for (int x = 0; x + 1 < frame.width(); x += 2) {
            const QRgb first = frame.pixel(x, y);
            if (frame.pixel(x + 1, y) != first || frame.pixel(x, y + 1) != first ||
                frame.pixel(x + 1, y + 1) != first)
                return true;
        }
    return false;
}
