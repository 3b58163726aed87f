/*
 * Turns a seed and a case number into a list of steps for the display widget. RandomCase starts a
 * fresh Rng for the case and calls RandomStep up to ten times; that picks the kind of step and
 * leaves its value to the helpers for sizes, angles, colours, texts and materials. They share the
 * one Rng by reference, so an added, dropped or moved draw changes the values drawn after it in
 * the same case, and an old seed then no longer replays. Other cases are not touched.
 * Step::Describe writes a step as text for a person to read.
 */
#include "randomsteps.h"

#include "indicatortypes.h"

#include <QMetaEnum>

#include <array>
#include <limits>

using namespace DUvada;

namespace RandomSteps {
namespace {

// A small deterministic generator (splitmix64), the same on every platform,
// so that a seed printed by one run replays anywhere.
class Rng
{
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}

    std::uint64_t Next()
    {
        // The state itself only moves by the constant, wrapping at 64 bits; the mixing below works
        // on a copy and never feeds back.
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // An integer in [low, high].
    std::int64_t Range(std::int64_t low, std::int64_t high)
    {
        // Both ends count, hence the + 1: Range(-1, 3) has a span of 5, a remainder of 0 to 4 and
        // a result of -1 to 3. low must not be above high.
        const auto span = static_cast<std::uint64_t>(high - low) + 1;
        return low + static_cast<std::int64_t>(span == 0 ? Next() : Next() % span);
    }
    // Uses up one draw whatever the outcome; 0 is never true and 100 is always true.
    bool Chance(int percent) { return Range(0, 99) < percent; }
    template <typename T, std::size_t N> const T &Pick(const std::array<T, N> &items)
    {
        return items[static_cast<std::size_t>(Range(0, N - 1))];
    }

private:
    std::uint64_t state_;
};

QByteArray Write(const char *name, std::int64_t value)
{
    return QByteArray(name) + '=' + QByteArray::number(static_cast<qlonglong>(value));
}

std::int64_t AnyInt32(Rng &rng)
{
    return rng.Range(std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
}

std::int64_t Angle(Rng &rng)
{
    // The values around 450, 1350, 2250 and 3150 lie on both sides of the angles where the
    // reference painter changes the order of its bevel quads. -450 and 7650 reach 3150 and 450
    // only after whole turns of 3600 are taken off.
    static constexpr std::array<std::int64_t, 20> kEdges{0,    449,  450,  451,  900,  1349, 1350,
                                                         1351, 1800, 2249, 2250, 2251, 2700, 3150,
                                                         3151, 3599, 3600, -1,   -450, 7650};
    switch (rng.Range(0, 4)) {
    case 0:
        return rng.Pick(kEdges);
    case 1:
        return AnyInt32(rng);
    case 2:
        // A multiple of 450 or a direct neighbour of one, from -3601 to 3601, so negative angles
        // and a full turn come up too.
        return rng.Range(-8, 8) * 450 + rng.Range(-1, 1);
    default:
        return rng.Range(0, 3599);
    }
}

// Mostly screen sizes, often the degenerate ones.
std::int64_t Side(Rng &rng, std::int64_t normalHigh)
{
    // One side in five is -1 to 3. The next test sees only the remaining 80 %, so 4 to 30 also
    // comes to 20 % and the normal sizes to 60 %. normalHigh must be at least 30.
    if (rng.Chance(20))
        return rng.Range(-1, 3);
    if (rng.Chance(25))
        return rng.Range(4, 30);
    return rng.Range(30, normalHigh);
}

std::int64_t BevelWidth(Rng &rng)
{
    // Despite its name the table also holds -3 and 0; the large widths are there to strain the
    // arithmetic on bevel points.
    static constexpr std::array<std::int64_t, 5> kHuge{100000, 40000000, std::numeric_limits<std::int32_t>::max(),
                                                       -3, 0};
    if (rng.Chance(5))
        return rng.Pick(kHuge);
    if (rng.Chance(25))
        return rng.Range(7, 60);
    return rng.Range(0, 6);
}

QByteArray Color(Rng &rng)
{
    // The top bit is set and the low bits hold an index: 30 gives 0x8000001e.
    if (rng.Chance(10)) // a system colour
        return "0x" + QByteArray::number(0x80000000u | static_cast<unsigned>(rng.Range(0, 30)), 16);
    // Any 32-bit value, in decimal this time, so the top byte may hold anything.
    if (rng.Chance(5))
        return QByteArray::number(static_cast<unsigned>(rng.Next()));
    return "0x" + QByteArray::number(static_cast<unsigned>(rng.Range(0, 0xFFFFFF)), 16);
}

QByteArray Text(Rng &rng)
{
    // A character listed twice is drawn twice as often, as the colon, the dot, the minus and the
    // blank are.
    static constexpr char kChars[] = "0123456789::..--  AbCdEfHLPU_oOr";
    QByteArray text;
    const auto length = rng.Range(0, 14);
    for (std::int64_t i = 0; i < length; ++i) {
        // The byte is spelled as a four-character escape, not put in raw: 10 becomes \x0a. A text
        // of 14 draws can thus be 56 characters long.
        if (rng.Chance(5)) {
            const auto byte = static_cast<unsigned>(rng.Range(0, 255));
            text += "\\x" + QByteArray::number(byte, 16).rightJustified(2, '0');
        } else {
            // sizeof counts the closing null, so the last usable index is sizeof - 2, here 31 of
            // 33.
            text += kChars[rng.Range(0, sizeof kChars - 2)];
        }
    }
    return text;
}

QImage Material(Rng &rng)
{
    if (rng.Chance(30))
        return QImage();
    static constexpr std::array<QImage::Format, 6> kFormats{QImage::Format_RGB32,     QImage::Format_RGB888,
                                                            QImage::Format_ARGB32,    QImage::Format_Indexed8,
                                                            QImage::Format_Grayscale8, QImage::Format_RGB16};
    const QSize size(static_cast<int>(rng.Range(1, 9)), static_cast<int>(rng.Range(1, 9)));
    // Drawn in ARGB32 and converted at the end, because setPixel on an indexed image takes a
    // palette index, not a colour. Alpha is forced to 255, so even the ARGB32 materials are
    // opaque.
    QImage image(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, static_cast<QRgb>(rng.Next()) | 0xFF000000u);
    return image.convertToFormat(rng.Pick(kFormats));
}

template <typename Enum> QByteArray EnumWrite(Rng &rng, const char *name)
{
    // The keys come from the enumeration's meta-object, so a key added there is drawn without a
    // change here, though it shifts what a seed gives.
    const QMetaEnum meta = QMetaEnum::fromType<Enum>();
    return QByteArray(name) + '=' + meta.key(static_cast<int>(rng.Range(0, meta.keyCount() - 1)));
}

Step RandomStep(Rng &rng)
{
    // Each number has the same chance, so a kind's weight is how many numbers it has: the angle
    // gets 3 in 30. 27 to 29 fall to the default, the mouse, which does not look at whether it is
    // already inside: two Enter steps may follow each other.
    switch (rng.Range(0, 29)) {
    case 0: case 1:
        return {Step::Write, Write("IndicatorWidth", Side(rng, 260)), {}};
    case 2: case 3:
        return {Step::Write, Write("IndicatorHeight", Side(rng, 120)), {}};
    case 4: case 5: case 6:
        return {Step::Write, Write("IndicatorAngle", Angle(rng)), {}};
    case 7:
        return {Step::Write, Write("SignNumber", rng.Chance(10) ? rng.Range(-1, 60) : rng.Range(1, 12)), {}};
    case 8:
        return {Step::Write, Write("IndicatorGap", rng.Chance(10) ? rng.Range(-1, 60) : rng.Range(0, 6)), {}};
    case 9: case 10:
        return {Step::Write, "Indicatorstring=" + Text(rng), {}};
    case 11:
        return {Step::Write, EnumWrite<TIAIndicatorKind>(rng, "IndicatorKind"), {}};
    case 12:
        return {Step::Write, EnumWrite<TIABevelKind>(rng, "OuterBevel"), {}};
    case 13:
        return {Step::Write, EnumWrite<TIABevelKind>(rng, "InnerBevel"), {}};
    case 14:
        return {Step::Write, Write("OuterBevelWidth", BevelWidth(rng)), {}};
    case 15:
        return {Step::Write, Write("InnerBevelWidth", BevelWidth(rng)), {}};
    case 16: {
        // The five colours share one number, so each is written in about 1 step of 150.
        static constexpr std::array<const char *, 5> kColors{"BevelColor", "BackColor", "NumberForeColor",
                                                            "NumberForeColor1", "NumberBackColor"};
        return {Step::Write, QByteArray(rng.Pick(kColors)) + '=' + Color(rng), {}};
    }
    case 17:
        return {Step::Write, EnumWrite<TIAIndicatorStyle>(rng, "IndicatorStyle"), {}};
    case 18:
        return {Step::Write, EnumWrite<TIAMouseAction>(rng, "MouseAction"), {}};
    case 19: case 20:
        return {Step::Write, EnumWrite<TIATransparentMode>(rng, "TransparentMode"), {}};
    case 21:
        return {Step::Write, EnumWrite<TIAColorScheme>(rng, "ColorScheme"), {}};
    case 22:
        return {Step::Material, "BackMaterial", Material(rng)};
    case 23:
        return {Step::Material, "ForeMaterial", Material(rng)};
    case 24:
        return {Step::Write, EnumWrite<TIAMaterialShadowMode>(rng, "MaterialShadowMode"), {}};
    case 25:
        return {Step::Write, EnumWrite<TIAMaterialMode>(rng, rng.Chance(50) ? "MaterialMode" : "ForeMaterialMode"),
                {}};
    case 26:
        return {Step::Resize, {}, {}, QSize(static_cast<int>(Side(rng, 300)), static_cast<int>(Side(rng, 150)))};
    default:
        return {rng.Chance(60) ? Step::Enter : Step::Leave, {}, {}};
    }
}

} // namespace

QString Step::Describe() const
{
    // Only Write, Enter and Leave show that they are unsettled; RandomCase never clears settle on
    // the other two kinds.
    switch (kind) {
    case Write:
        return QString::fromLatin1(text) + (settle ? QString() : QStringLiteral("(unsettled)"));
    case Material:
        if (material.isNull())
            return QStringLiteral("%1=<none>").arg(QString::fromLatin1(text));
        return QStringLiteral("%1=<%2x%3 format %4>")
            .arg(QString::fromLatin1(text))
            .arg(material.width())
            .arg(material.height())
            .arg(static_cast<int>(material.format()));
    case Enter:
        return settle ? QStringLiteral("--hover") : QStringLiteral("--hover(unsettled)");
    case Leave:
        return settle ? QStringLiteral("--leave") : QStringLiteral("--leave(unsettled)");
    case Resize:
        return QStringLiteral("--resize %1x%2").arg(size.width()).arg(size.height());
    }
    return {};
}

Steps RandomCase(std::uint64_t seed, std::uint64_t index)
{
    // The multiplier is odd, so different indices give different starting states for one seed, and
    // a case can be made alone without drawing those before it. Index 0 starts from the seed
    // itself.
    Rng rng(seed ^ (index * 0xD1B54A32D192ED03ull));
    Steps steps;
    const auto count = rng.Range(1, 10);
    for (std::int64_t i = 0; i < count; ++i) {
        steps.push_back(RandomStep(rng));
        // A new text written while a rebuild is still posted, as a program
        // does when it changes the scheme or the mouse moves between two ticks.
        const Step &last = steps.back();
        const bool defers = last.kind == Step::Enter || last.kind == Step::Leave ||
                            (last.kind == Step::Write && last.text.startsWith("ColorScheme="));
        if (defers && rng.Chance(30)) {
            // Must come before the push_back: after it, back() is the new text, and the reference
            // `last` may point into storage the vector has given up.
            steps.back().settle = false;
            steps.push_back({Step::Write, "Indicatorstring=" + Text(rng)});
        }
    }
    // Then often a few new texts in a row, as a clock or a counter writes
    // them, on whatever the writes before left.
    const auto texts = rng.Chance(60) ? rng.Range(1, 4) : 0;
    // With 10 drawn steps, a text after each and 4 here, a case has at most 24 steps.
    for (std::int64_t i = 0; i < texts; ++i) {
        // Half are free texts, half look like a clock, with the second number padded: 7 and 5 give
        // 7:05.
        if (rng.Chance(50))
            steps.push_back({Step::Write, "Indicatorstring=" + Text(rng)});
        else
            steps.push_back({Step::Write, QByteArray("Indicatorstring=") + QByteArray::number(rng.Range(0, 59)) +
                                              ':' + QByteArray::number(rng.Range(0, 59)).rightJustified(2, '0')});
    }
    return steps;
}

} // namespace RandomSteps
