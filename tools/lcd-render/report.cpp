/*
 * Gathers the widget's sizes and its current frame's point lists and clip into one JSON object,
 * reading through a const reference, so the result shows whatever state earlier property writes
 * and events have left.
 */
#include "report.h"

#include "duvadaliquidindicator.h"
#include "indicatorinspection.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using DUvada::FrameOf;
using DUvada::TDUvadaLiquidIndicator;

namespace LcdRender {
namespace {

QJsonArray PointsJson(const DUvada::Tpoints &points)
{
    QJsonArray array;
    for (const DUvada::TPoint &p : points)
        array.append(QJsonArray{p.X, p.Y});
    return array;
}

QJsonObject ListJson(const DUvada::PolygonList &list)
{
    QJsonArray counts;
    for (std::int32_t count : list.counts)
        counts.append(count);
    // polygonCount comes from the list's own field, not from the length of counts, so the output
    // shows both as stored.
    return {{"polygonCount", list.polygonCount}, {"counts", counts}, {"points", PointsJson(list.points)}};
}

QJsonValue ClipJson(const std::optional<QRegion> &clip)
{
    // No clip gives null, while a clip with an empty region gives [], so a reader can tell the two
    // apart.
    if (!clip)
        return QJsonValue::Null;
    QJsonArray rects;
    // QRect::right() is left + width - 1, so the exclusive edge is summed here: left 2 and width 3
    // give 5, not 4.
    for (const QRect &r : *clip)
        rects.append(QJsonArray{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()});
    return rects;
}

} // namespace

QByteArray GeometryJson(const TDUvadaLiquidIndicator &widget)
{
    const QJsonObject object{
        {"Width", widget.width()},
        {"Height", widget.height()},
        {"IndicatorWidth", widget.IndicatorWidth()},
        {"IndicatorHeight", widget.IndicatorHeight()},
        {"lit", ListJson(FrameOf(widget).litList())},
        {"unlit", ListJson(FrameOf(widget).unlitList())},
        {"windowRegion", PointsJson(DUvada::WindowRegionPointsOf(widget))},
        {"outerBevel", PointsJson(FrameOf(widget).outerBevelPoints())},
        {"innerBevel", PointsJson(FrameOf(widget).innerBevelPoints())},
        {"clipRegion", ClipJson(FrameOf(widget).clipRegion())},
    };
    // QJsonObject keeps its keys sorted, so the output order is not the order written above.
    // Compact form adds no newline; the caller prints it.
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

} // namespace LcdRender
