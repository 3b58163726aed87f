/*
 * Turns the command line into a list of checked property writes and later applies them to the
 * widget. ParseArguments walks the arguments in order; options set fields, and each Name=Value
 * goes through ParseWrite and ParseValue, which look the property up in the widget's meta-object
 * and pick a parser by its type. The first bad argument ends the walk with an error text and no
 * options, so no widget is touched until the whole line has been accepted. Write then relies on
 * the form ParseValue chose: a colour travels as its 32 bits and a material as a QImage.
 */
#include "arguments.h"

#include "duvadaliquidindicator.h"
#include "filekind.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include <array>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string_view>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>

using DUvada::TDUvadaLiquidIndicator;
#endif

namespace LcdRender {
namespace {

// The name is a view of a string literal, which lives as long as the program, so it can be
// compared without a copy.
struct NamedColor {
    std::string_view name;
    DUvada::TColor value;
};

// Every named colour of the platform layer.
constexpr std::array<NamedColor, 21> kColorNames{{
    {"clBlack", DUvada::clBlack},
    {"clRed", DUvada::clRed},
    {"clBlue", DUvada::clBlue},
    {"clWhite", DUvada::clWhite},
    {"clScrollBar", DUvada::clScrollBar},
    {"clBackground", DUvada::clBackground},
    {"clActiveCaption", DUvada::clActiveCaption},
    {"clInactiveCaption", DUvada::clInactiveCaption},
    {"clMenu", DUvada::clMenu},
    {"clWindow", DUvada::clWindow},
    {"clWindowFrame", DUvada::clWindowFrame},
    {"clMenuText", DUvada::clMenuText},
    {"clWindowText", DUvada::clWindowText},
    {"clCaptionText", DUvada::clCaptionText},
    {"clHighlight", DUvada::clHighlight},
    {"clHighlightText", DUvada::clHighlightText},
    {"clBtnFace", DUvada::clBtnFace},
    {"clBtnShadow", DUvada::clBtnShadow},
    {"clGrayText", DUvada::clGrayText},
    {"clBtnText", DUvada::clBtnText},
    {"clBtnHighlight", DUvada::clBtnHighlight},
}};

// An optional, because 0 is a valid digit and cannot double as the sign of failure.
std::optional<int> HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return std::nullopt;
}

// Decimal digits only, at most the given magnitude.
std::optional<std::uint64_t> ParseMagnitude(const QByteArray &digits, std::uint64_t limit)
{
    // Covers a lone sign as well, from which the caller has already stripped the sign.
    if (digits.isEmpty())
        return std::nullopt;
    std::uint64_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        // The check after each digit keeps value at or below the limit before the next step. With
        // limits of at most 32 bits, value * 10 + 9 fits 64 bits easily, so digits of any length
        // cannot wrap around: a row of nines passes 2147483647 at the tenth digit and stops there.
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
        if (value > limit)
            return std::nullopt;
    }
    return value;
}

std::optional<DUvada::TColor> ParseHexColor(const QByteArray &digits)
{
    // Eight digits of 4 bits fill the 32 bits exactly, so the loop below cannot overflow.
    if (digits.isEmpty() || digits.size() > 8)
        return std::nullopt;
    std::uint32_t value = 0;
    for (char c : digits) {
        const std::optional<int> digit = HexDigit(c);
        if (!digit)
            return std::nullopt;
        // "FF" gives 15, then 15 * 16 + 15 = 255.
        value = value * 16 + static_cast<std::uint32_t>(*digit);
    }
    return DUvada::TColor(value);
}

// libpng prints its own errors straight to stderr. While one material is
// read, stderr goes nowhere, so that the one error line says it all.
class QuietStderr
{
public:
    // Redirects the descriptor, not the stream, since the library writes to it on its own. This
    // holds for the whole process while the object lives.
    QuietStderr()
    {
#ifdef Q_OS_UNIX
        // Text buffered earlier still belongs on the real stderr and has to leave before the
        // switch.
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        // If the null device cannot be opened, stderr stays as it is and the image is read all the
        // same. After dup2 the first descriptor is no longer needed.
        if (null >= 0) {
            ::dup2(null, STDERR_FILENO);
            ::close(null);
        }
#endif
    }
    ~QuietStderr()
    {
#ifdef Q_OS_UNIX
        // Whatever the library left in the buffer must go to the null device, before the real
        // stderr is back.
        std::fflush(stderr);
        if (saved_ >= 0) {
            ::dup2(saved_, STDERR_FILENO);
            ::close(saved_);
        }
#endif
    }
    // A copy would restore and close the same saved descriptor a second time.
    QuietStderr(const QuietStderr &) = delete;
    QuietStderr &operator=(const QuietStderr &) = delete;

private:
    // The duplicate of the real stderr, owned by this object; -1 means that there is nothing to
    // restore.
    int saved_ = -1;
};

// Why a regular file could not be opened, in the words of the other errors
// whatever the system's language.
QString OpenFailure(const QFile &file)
{
    // Asked of the file system first, because errorString() may be translated by the system.
    if (!QFileInfo(file.fileName()).isReadable())
        return QStringLiteral("permission denied");
    QString text = file.errorString();
    // The text follows a colon in the error line, hence the small first letter. An empty text has
    // no letter to change.
    if (!text.isEmpty())
        text[0] = text[0].toLower();
    return text;
}

// A material file: checked for what it is before it is opened, as a FIFO
// would block the read and a folder or a loop of links is no image. It is
// opened here, so that a file that cannot be read is named as such and not
// as one not found.
std::optional<QImage> ReadMaterial(const QString &fileName, QString &error)
{
    // Must come before open(), which would already block on a FIFO.
    const Platform::FileKind kind = Platform::KindOfPath(fileName);
    if (kind != Platform::FileKind::RegularFile) {
        error = QStringLiteral("cannot read image: %1").arg(Platform::DescribeKind(kind));
        return std::nullopt;
    }
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("cannot read image: %1").arg(OpenFailure(file));
        return std::nullopt;
    }
    // The reader only borrows the file, which therefore has to outlive it.
    QImageReader reader(&file);
    QImage image;
    {
        // The block ends right after the read, so stderr is back before any error is reported.
        const QuietStderr quiet;
        image = reader.read();
    }
    if (image.isNull()) {
        error = QStringLiteral("cannot read image: %1").arg(reader.errorString());
        return std::nullopt;
    }
    return image;
}

// The PNG's file: written anew or over a regular file, never through a
// device, a FIFO (which would block) or a folder.
QString PngFileError(const QString &fileName)
{
    // Quoted as '' because an empty name would otherwise be invisible in the message.
    if (fileName.isEmpty())
        return QStringLiteral("--png '': no file name");
    const Platform::FileKind kind = Platform::KindOfPath(fileName);
    // A missing path is fine here, unlike for a material: the file is about to be created. An
    // empty result means no objection.
    if (kind == Platform::FileKind::Missing || kind == Platform::FileKind::RegularFile)
        return {};
    return QStringLiteral("--png '%1': %2; the PNG is written to a regular file")
        .arg(fileName, Platform::DescribeKind(kind));
}

// Leaves error empty when the text is merely malformed, and ParseWrite then supplies the general
// wording. Only a material sets a reason of its own.
std::optional<QVariant> ParseValue(const QMetaProperty &property, const QByteArray &text, QString &error)
{
    if (property.isEnumType()) {
        bool ok = false;
        // The flag decides, not the number, since an enumerator may have any value, including the
        // -1 returned for an unknown key.
        const int value = property.enumerator().keyToValue(text.constData(), &ok);
        if (!ok)
            return std::nullopt;
        return QVariant(value);
    }
    switch (property.metaType().id()) {
    case QMetaType::Int:
        if (const auto value = ParseInt32(text))
            return QVariant(*value);
        return std::nullopt;
    case QMetaType::QColor:
        if (const auto value = ParseColor(text))
            return QVariant(value->value()); // the TColor's bits, written through its setter

        return std::nullopt;
    case QMetaType::QByteArray:
        if (const auto value = ParseBytes(text))
            return QVariant(*value);
        return std::nullopt;
    case QMetaType::QPixmap:
        // Stored as a QImage although the property is a QPixmap. Write recognises a material by
        // exactly this type.
        if (const auto image = ReadMaterial(QString::fromLocal8Bit(text), error))
            return QVariant(*image);
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

std::optional<PropertyWrite> ParseWrite(const QByteArray &bytes, QString &error)
{
    // The first '=' divides the argument, so a value may contain more of them: Indicatorstring=a=b
    // has the value a=b.
    const qsizetype equals = bytes.indexOf('=');
    const QByteArray name = bytes.left(equals);
    const QMetaObject &meta = TDUvadaLiquidIndicator::staticMetaObject;
    // Only the widget's own published properties, not those of QWidget.
    if (equals < 0) {
        error = QStringLiteral("expected Name=Value");
        return std::nullopt;
    }
    const int index = meta.indexOfProperty(name.constData());
    // The lookup includes the base classes, whose properties have indexes below the offset, and
    // gives -1 for an unknown name. One comparison rejects both.
    if (index < meta.propertyOffset()) {
        error = QStringLiteral("unknown property");
        return std::nullopt;
    }
    const QMetaProperty property = meta.property(index);
    std::optional<QVariant> value = ParseValue(property, bytes.mid(equals + 1), error);
    if (!value) {
        // Keeps the more precise reason that ReadMaterial may have given.
        if (error.isEmpty())
            error = QStringLiteral("malformed value");
        return std::nullopt;
    }
    return PropertyWrite{property, *value};
}

} // namespace

std::optional<std::int32_t> ParseInt32(const QByteArray &text)
{
    // One leading sign is taken off; a second one would count as a digit and be refused.
    const bool negative = text.startsWith('-');
    const QByteArray digits = negative || text.startsWith('+') ? text.mid(1) : text;
    constexpr std::uint64_t kMaxPositive = std::numeric_limits<std::int32_t>::max();
    // The negative side reaches one further, to 2147483648, as int32 does.
    const std::optional<std::uint64_t> magnitude =
        ParseMagnitude(digits, negative ? kMaxPositive + 1 : kMaxPositive);
    if (!magnitude)
        return std::nullopt;
    // Negated in 64 bits, because 2147483648 itself does not fit an int32. The result does, so the
    // final cast loses nothing.
    const std::int64_t value =
        negative ? -static_cast<std::int64_t>(*magnitude) : static_cast<std::int64_t>(*magnitude);
    return static_cast<std::int32_t>(value);
}

// Tries the forms in a fixed order: exact name, hexadecimal, signed decimal, unsigned decimal.
// Names are case-sensitive.
std::optional<DUvada::TColor> ParseColor(const QByteArray &text)
{
    for (const NamedColor &named : kColorNames)
        if (text == QByteArray::fromRawData(named.name.data(), static_cast<qsizetype>(named.name.size())))
            return named.value;
    if (text.startsWith("0x") || text.startsWith("0X"))
        return ParseHexColor(text.mid(2));
    if (const auto value = ParseInt32(text))
        return DUvada::TColor(static_cast<std::uint32_t>(*value)); // a negative value is the colour's 32 bits
    // Reached by decimals from 2147483648 to 4294967295, which are too large for an int32 but
    // still fit a colour's 32 bits.
    if (const auto value = ParseMagnitude(text, std::numeric_limits<std::uint32_t>::max()))
        return DUvada::TColor(static_cast<std::uint32_t>(*value));
    return std::nullopt;
}

std::optional<QByteArray> ParseBytes(const QByteArray &text)
{
    QByteArray bytes;
    // The result is at most as long as the text, since each escape shrinks.
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            bytes.append(text[i]);
            continue;
        }
        // Handled before \x, so that \\x41 yields a backslash followed by the text x41.
        if (i + 1 < text.size() && text[i + 1] == '\\') {
            bytes.append('\\');
            ++i;
            continue;
        }
        // A full escape needs three more characters. In \x4, i + 3 is 3 and so is the size, and
        // the text is refused.
        if (i + 3 >= text.size() || text[i + 1] != 'x')
            return std::nullopt;
        const std::optional<int> high = HexDigit(text[i + 2]);
        const std::optional<int> low = HexDigit(text[i + 3]);
        if (!high || !low)
            return std::nullopt;
        // For \x41 this is 4 * 16 + 1 = 65, the letter A.
        bytes.append(static_cast<char>(*high * 16 + *low));
        // Together with the loop's own step this passes all four characters of the escape.
        i += 3;
    }
    return bytes;
}

ParseResult ParseArguments(const QByteArrayList &arguments)
{
    Options options;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QByteArray &argument = arguments[i];
        const QString shown = QString::fromLocal8Bit(argument);
        // Fresh for each argument, as ParseWrite treats a non-empty text as a reason already
        // given.
        QString error;
        if (argument == "--json") {
            options.json = true;
        } else if (argument == "--hover") {
            options.hover = true;
        } else if (argument == "--png") {
            if (i + 1 >= arguments.size())
                return {std::nullopt, QStringLiteral("--png: missing file name")};
            // Takes the next argument whatever it looks like, even one that begins with a dash. If
            // --png is repeated, the last file counts.
            options.pngFile = QString::fromLocal8Bit(arguments[++i]);
            if (const QString pngError = PngFileError(options.pngFile); !pngError.isEmpty())
                return {std::nullopt, pngError};
        } else if (argument.startsWith('-')) {
            // Stands after the known options and before the properties, so anything else with a
            // leading dash is reported as an option.
            return {std::nullopt, QStringLiteral("%1: unknown option").arg(shown)};
        } else if (const std::optional<PropertyWrite> write = ParseWrite(argument, error)) {
            // The order of the command line is kept, and a property named twice is stored twice.
            options.writes.push_back(*write);
        } else {
            return {std::nullopt, QStringLiteral("%1: %2").arg(shown, error)};
        }
    }
    return {options, QString()};
}

// Colours and materials bypass the property system and go to the widget's setters, which take a
// TColor or QImage directly.
void Write(const PropertyWrite &write, TDUvadaLiquidIndicator &widget)
{
    using Setter = void (TDUvadaLiquidIndicator::*)(DUvada::TColor);
    // Must cover each writable colour property. One without a row would fall through to the
    // generic write below with a bare number instead of a colour.
    static constexpr struct {
        const char *name;
        Setter setter;
    } kColorSetters[] = {
        {"BevelColor", &TDUvadaLiquidIndicator::setBevelColor},
        {"BackColor", &TDUvadaLiquidIndicator::setBackColor},
        {"NumberForeColor", &TDUvadaLiquidIndicator::setNumberForeColor},
        {"NumberForeColor1", &TDUvadaLiquidIndicator::setNumberForeColor1},
        {"NumberBackColor", &TDUvadaLiquidIndicator::setNumberBackColor},
    };
    using MaterialSetter = void (TDUvadaLiquidIndicator::*)(const QImage &);
    static constexpr struct {
        const char *name;
        MaterialSetter setter;
    } kMaterialSetters[] = {
        {"BackMaterial", &TDUvadaLiquidIndicator::setBackMaterial},
        {"ForeMaterial", &TDUvadaLiquidIndicator::setForeMaterial},
    };
    // Asks for the property's type, as the stored value is only a number and looks like any other.
    if (write.property.metaType().id() == QMetaType::QColor) {
        for (const auto &color : kColorSetters)
            if (qstrcmp(write.property.name(), color.name) == 0)
                return (widget.*color.setter)(DUvada::TColor(write.value.toUInt()));
    }
    // The image as read, in its own format: a pixmap may change the format.
    if (write.value.metaType().id() == QMetaType::QImage) {
        for (const auto &material : kMaterialSetters)
            if (qstrcmp(write.property.name(), material.name) == 0)
                return (widget.*material.setter)(write.value.value<QImage>());
    }
    // Enumerations, integers and byte strings arrive here, already in a type that suits the
    // property.
    write.property.write(&widget, write.value);
}

} // namespace LcdRender
