// System colours come from the application's palette, so the display follows
// the desktop's theme the way it follows the system colours on Windows.
#include "colors.h"

#include <QDebug>
#include <QGuiApplication>
#include <QPalette>

#include <array>

namespace DUvada {
namespace {

struct SystemColorRole {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// Indexed by the low byte of a system colour constant.
constexpr std::array<SystemColorRole, 31> kSystemColorRoles{{
    {QPalette::Active, QPalette::Button},            // 0 scroll bar
    {QPalette::Active, QPalette::Dark},              // 1 desktop background
    {QPalette::Active, QPalette::Highlight},         // 2 active caption
    {QPalette::Inactive, QPalette::Highlight},       // 3 inactive caption
    {QPalette::Active, QPalette::Window},            // 4 menu
    {QPalette::Active, QPalette::Base},              // 5 window
    {QPalette::Active, QPalette::Shadow},            // 6 window frame
    {QPalette::Active, QPalette::WindowText},        // 7 menu text
    {QPalette::Active, QPalette::WindowText},        // 8 window text
    {QPalette::Active, QPalette::HighlightedText},   // 9 caption text
    {QPalette::Active, QPalette::Window},            // 10 active border
    {QPalette::Inactive, QPalette::Window},          // 11 inactive border
    {QPalette::Active, QPalette::Dark},              // 12 application work space
    {QPalette::Active, QPalette::Highlight},         // 13 highlight
    {QPalette::Active, QPalette::HighlightedText},   // 14 highlight text
    {QPalette::Active, QPalette::Button},            // 15 button face
    {QPalette::Active, QPalette::Dark},              // 16 button shadow
    {QPalette::Disabled, QPalette::WindowText},      // 17 grey text
    {QPalette::Active, QPalette::ButtonText},        // 18 button text
    {QPalette::Inactive, QPalette::HighlightedText}, // 19 inactive caption text
    {QPalette::Active, QPalette::Light},             // 20 button highlight
    {QPalette::Active, QPalette::Shadow},            // 21 3-D dark shadow
    {QPalette::Active, QPalette::Midlight},          // 22 3-D light
    {QPalette::Active, QPalette::ToolTipText},       // 23 info text
    {QPalette::Active, QPalette::ToolTipBase},       // 24 info background
    {QPalette::Active, QPalette::Window},            // 25 (unused index)
    {QPalette::Active, QPalette::Link},              // 26 hot light
    {QPalette::Active, QPalette::Highlight},         // 27 gradient active caption
    {QPalette::Inactive, QPalette::Highlight},       // 28 gradient inactive caption
    {QPalette::Active, QPalette::Highlight},         // 29 menu highlight
    {QPalette::Active, QPalette::Window},            // 30 menu bar
}};

constexpr std::uint32_t kPlainMask = 0x00FFFFFFu;

TColor SystemColorToRGB(TColor color, const QPalette &palette)
{
    const std::size_t index = color.value() & 0xFFu;
    if (index >= kSystemColorRoles.size())
        return clBlack; // an unknown system colour index reads as black
    const SystemColorRole &entry = kSystemColorRoles[index];
    return FromQColor(palette.color(entry.group, entry.role));
}

} // namespace

bool IsSystemColor(TColor color)
{
    return (color.value() & 0xFF000000u) == clSystemColor;
}

TColor ColorToRGB(TColor color, const QPalette &palette)
{
    if (IsSystemColor(color))
        return SystemColorToRGB(color, palette);
    return color.value() & kPlainMask;
}

TColor ColorToRGB(TColor color)
{
    if (IsSystemColor(color))
        return SystemColorToRGB(color, QGuiApplication::palette());
    return color.value() & kPlainMask;
}

QColor ToQColor(TColor color, const QPalette &palette)
{
    const std::uint32_t rgb = ColorToRGB(color, palette).value();
    return QColor(static_cast<int>(rgb & 0xFFu), static_cast<int>((rgb >> 8) & 0xFFu),
                  static_cast<int>((rgb >> 16) & 0xFFu));
}

QColor ToQColor(TColor color)
{
    return ToQColor(color, QGuiApplication::palette());
}

QDebug operator<<(QDebug debug, TColor color)
{
    const QDebugStateSaver saver(debug);
    debug.nospace() << "TColor(0x" << Qt::hex << qSetFieldWidth(8) << qSetPadChar(QLatin1Char('0'))
                    << color.value() << qSetFieldWidth(0) << ')';
    return debug;
}

TColor FromQColor(const QColor &color)
{
    const QRgb rgb = color.rgb();
    return std::uint32_t(qRed(rgb)) | std::uint32_t(qGreen(rgb)) << 8 | std::uint32_t(qBlue(rgb)) << 16;
}

} // namespace DUvada
