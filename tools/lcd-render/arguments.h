#pragma once
// The command line of lcd-render: options and Name=Value property writes,
// checked completely before anything is rendered.

#include "indicatortypes.h"

#include "duvadaliquidindicator.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QMetaProperty>
#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

using DUvada::TDUvadaLiquidIndicator;

namespace LcdRender {

struct PropertyWrite {
    QMetaProperty property;
    QVariant value;
};

// Writes the value into the widget. A colour goes through the widget's TColor
// setter, so that a system colour is stored as such and follows the palette.
void Write(const PropertyWrite &write, TDUvadaLiquidIndicator &widget);

struct Options {
    bool help = false;    // --help, -h: the usage text instead of a display
    bool version = false; // --version: the version instead of a display
    bool json = false;
    bool hover = false;
    QString pngFile; // empty: no PNG; otherwise missing or a regular file
    std::vector<PropertyWrite> writes;
};

struct ParseResult {
    std::optional<Options> options;
    QString error; // one line naming the argument, when options is empty
};

// Decimal, optional sign, the whole 32-bit signed range; nothing else.
std::optional<std::int32_t> ParseInt32(const QByteArray &text);
// 0xBBGGRR hex (up to 8 digits), decimal (signed or unsigned 32-bit) or a
// colour name (clRed, clBtnFace, ...).
std::optional<DUvada::TColor> ParseColor(const QByteArray &text);
// The bytes as given, except that \xHH gives the byte HH and \\ a backslash;
// any other backslash is an error.
std::optional<QByteArray> ParseBytes(const QByteArray &text);

// The raw bytes of the arguments, without the program name. Every argument
// is checked, also with --help or --version among them.
ParseResult ParseArguments(const QByteArrayList &arguments);

// The text of --help: the options, the forms of the values, and the
// display's properties with the names of their enumerators. Ends with a
// newline.
QString UsageText();

} // namespace LcdRender
