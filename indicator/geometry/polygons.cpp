#include "polygons.h"

#include <cfloat>
#include <cmath>

// The turn works in x87 extended precision (long double) between two stored
// doubles, the radius and the turned polar angle. Points whose turned image
// lands within about 1e-15 of a half pixel round differently otherwise: (193, 0)
// turned by 300 must come out as (167, -97), where doubles throughout give -96.
// Those functions cost hundreds of nanoseconds a point, so points are turned in
// doubles first, by the rule's radius and angle with the cosine and sine in
// doubles where that leaves the rounding in doubt, and by the rule itself only
// where that does too (TurnedQuickly, TurnedFromPolar; tst_polygons compares
// the whole with the rule over random points).

namespace DUvada {
namespace {

constexpr long double kPi = 3.14159265358979323846264338327950288L;

// Round half to even (the default rounding mode, which nothing here changes).
// std::rint rounds as std::nearbyint does but need not keep the floating-point
// environment's inexact flag, which makes it about ten times cheaper on long
// double; the turn of a frame spends most of its time here otherwise. Every
// value rounded here is below 2^34 in magnitude (radius at most 2^31.5, plus a
// 32-bit centre), so it fits in 64 bits; the guard only keeps the conversion
// defined.
std::int64_t Nearest(long double value)
{
    const long double rounded = std::rint(value);
    return std::fabs(rounded) < 0x1p62L ? static_cast<std::int64_t>(rounded) : 0;
}

// The radius and the turned polar angle of (x, y), both stored as doubles.
struct Polar {
    double r = 0;
    double phi = 0;
};

// The distance of (x, y) from the origin, stored as a double.
double Radius(std::int32_t x, std::int32_t y)
{
    // Below 32768 pixels a side the sum fits in 32 bits; larger points are
    // squared in 64 bits (at most 2^63, so unsigned) instead of overflowing.
    const auto x2 = static_cast<std::uint64_t>(std::int64_t{x} * x);
    const auto y2 = static_cast<std::uint64_t>(std::int64_t{y} * y);
    return static_cast<double>(std::sqrt(static_cast<long double>(x2 + y2)));
}

// False for the origin, which no turn moves.
bool TurnedPolar(std::int32_t x, std::int32_t y, long double theta, Polar &polar)
{
    polar.r = Radius(x, y);
    if (std::rint(polar.r) == 0.0)
        return false;
    // Screen y grows downwards; the polar angle is taken with y pointing up.
    // The negation is an integer one, so y = 0 gives +0 and atan2 gives +pi
    // for points on the negative x axis.
    long double phi0 = 0;
    if (x == 0)
        phi0 = y > 0 ? -kPi / 2 : kPi / 2;
    else
        phi0 = std::atan2(static_cast<long double>(-std::int64_t{y}), static_cast<long double>(x));
    polar.phi = static_cast<double>(phi0 + theta);
    return true;
}

// The turn of one point by the polar route above: the rule of the turn.
TPoint TurnedExactly(const Polar &polar)
{
    const long double r = polar.r;
    const long double phi = polar.phi;
    return {Wrap32(Nearest(r * std::cos(phi))), Wrap32(-Nearest(r * std::sin(phi)))};
}

// v rounded to the nearest integer, half to even, in `rounded`; false when v
// lies within `margin` of a half-integer, where rounding could go either way.
// For |v| below 2^51, adding and taking away 1.5 * 2^52 leaves no bit of
// the fraction, and the rounding mode rounds it as std::rint does, without a
// call; |v| - |rounded| is then exact.
bool RoundedClearly(double v, double margin, std::int64_t &rounded)
{
    if (!(std::fabs(v) < 0x1p51))
        return false;
#if FLT_EVAL_METHOD == 0
    constexpr double kNoFraction = 0x1.8p52;
    const double r = (v + kNoFraction) - kNoFraction;
#else // the sum is held in a wider type: its fraction survives
    const double r = std::rint(v);
#endif
    if (0.5 - std::fabs(v - r) <= margin)
        return false;
    rounded = static_cast<std::int64_t>(r);
    return true;
}

// The cosine and sine of the turn, in doubles.
struct QuickTurn {
    double theta = 0;
    double c = 1;
    double s = 0;
};

// The turn in doubles, as a product with the turn's matrix: four
// multiplications instead of an arctangent, a cosine and a sine a point. Its
// results differ from those of the rule by far less than `margin` (below):
// where both lie farther than that from every half-integer, they round to the
// same integers, so the rule is computed only for the few points that land
// within it.
bool TurnedQuickly(std::int32_t x, std::int32_t y, const QuickTurn &turn, TPoint &turned)
{
    // The polar angle is taken with y pointing up, so (x, -y) is the point
    // turned: r cos(phi0 + theta) and r sin(phi0 + theta) expanded.
    const auto px = static_cast<double>(x);
    const auto py = static_cast<double>(y);
    const double tx = px * turn.c + py * turn.s;
    const double ty = px * turn.s - py * turn.c;
    // With r the radius and phi = phi0 + theta the rule's turned angle:
    // - the rule stores r and phi as doubles, which moves its result from the
    //   true turn by at most r (|phi| + 1) 2^-53, and its own extended
    //   precision adds below r 2^-60;
    // - here theta rounded to a double and the cosine and sine within an
    //   ulp move each factor by at most |theta| 2^-52 + 2^-53, and the two
    //   products and their sum add at most 3 r 2^-53 (|x| + |y| <= 1.5 r).
    // With |phi| <= |theta| + pi, the two differ by less than
    // r (|theta| + 4) 2^-50. The margin is four times that, with |x| + |y|
    // for r, and a floor for the smallest radii.
    const double size = std::fabs(px) + std::fabs(py);
    const double margin = size * (std::fabs(turn.theta) + 4) * 0x1p-48 + 0x1p-30;
    std::int64_t x1 = 0;
    std::int64_t y1 = 0;
    if (!RoundedClearly(tx, margin, x1) || !RoundedClearly(ty, margin, y1))
        return false;
    turned = {Wrap32(x1), Wrap32(-y1)};
    return true;
}

// The turn from the rule's own radius and angle, with the cosine and sine
// in doubles: where the matrix above cannot tell, as for points far out
// turned by thousands of turns, whose angle in doubles is uncertain by more
// than a pixel's worth, this leaves only the extended-precision functions
// to be tried again. The rule's cosine and sine lie within 2^-62 of the true
// ones and these within 2^-52, and the products add r 2^-53: the two results
// lie within r 2^-51 of each other. The margin is sixteen times that.
bool TurnedFromPolar(const Polar &polar, TPoint &turned)
{
    const double margin = polar.r * 0x1p-47 + 0x1p-30;
    std::int64_t x1 = 0;
    std::int64_t y1 = 0;
    if (!RoundedClearly(polar.r * std::cos(polar.phi), margin, x1) ||
        !RoundedClearly(polar.r * std::sin(polar.phi), margin, y1))
        return false;
    turned = {Wrap32(x1), Wrap32(-y1)};
    return true;
}

// What the centre moves by when turned about the origin, negated: adding it
// to points turned about the origin turns them about the centre instead.
TPoint CentreDisplacement(std::int32_t cx, std::int32_t cy, std::int32_t angle)
{
    Polar polar;
    if (angle == 0 || !TurnedPolar(cx, cy, AngleInRadians(angle), polar))
        return {};
    const long double r = polar.r;
    const long double phi = polar.phi;
    const auto dx = static_cast<double>(cx - r * std::cos(phi));
    const auto dy = static_cast<double>(cy + r * std::sin(phi));
    return {Wrap32(Nearest(dx)), Wrap32(Nearest(dy))};
}

// dest += src, also when both are the same vector.
template <typename T> void AppendAll(std::vector<T> &dest, const std::vector<T> &src)
{
    if (&dest == &src) {
        const std::vector<T> copy = src;
        dest.insert(dest.end(), copy.begin(), copy.end());
    } else {
        dest.insert(dest.end(), src.begin(), src.end());
    }
}

} // namespace

long double AngleInRadians(std::int32_t angle)
{
    return static_cast<long double>(angle) * kPi / 1800.0L;
}

void AppendPolygon(Tpoints &points, Tintegers &counts, const Tpoints &polygon)
{
    counts.push_back(static_cast<std::int32_t>(polygon.size()));
    AppendAll(points, polygon);
}

void MergePolygons(Tpoints &destPoints, const Tpoints &srcPoints, Tintegers &destCounts,
                   const Tintegers &srcCounts, std::int32_t &destCount, std::int32_t srcCount)
{
    AppendAll(destPoints, srcPoints);
    AppendAll(destCounts, srcCounts);
    destCount = Wrap32(std::int64_t{destCount} + srcCount);
}

void MergePolygons(PolygonList &dest, const PolygonList &src)
{
    MergePolygons(dest.points, src.points, dest.counts, src.counts, dest.polygonCount, src.polygonCount);
}

void OffsetPoints(Tpoints &points, std::int32_t dx, std::int32_t dy)
{
    for (TPoint &p : points) {
        p.X = Wrap32(std::int64_t{p.X} + dx);
        p.Y = Wrap32(std::int64_t{p.Y} + dy);
    }
}

void RotatePointsAtOrigin(Tpoints &points, std::int32_t angle)
{
    // The unturned frame is the common case. Turning by 0 gives every point
    // back: r and phi carry relative errors near 2^-53, so r cos(phi) and
    // r sin(phi) stay within 2^-19 of the integer coordinates even at 2^31.
    if (angle == 0)
        return;
    const long double theta = AngleInRadians(angle);
    QuickTurn turn;
    turn.theta = static_cast<double>(theta);
    turn.c = std::cos(turn.theta);
    turn.s = std::sin(turn.theta);
    for (TPoint &p : points) {
        if (p.X == 0 && p.Y == 0)
            continue; // the origin, which no turn moves
        if (TurnedQuickly(p.X, p.Y, turn, p))
            continue;
        Polar polar;
        if (TurnedPolar(p.X, p.Y, theta, polar) && !TurnedFromPolar(polar, p))
            p = TurnedExactly(polar);
    }
}

void RotatePoints(Tpoints &points, std::int32_t cx, std::int32_t cy, std::int32_t angle)
{
    RotatePointsAtOrigin(points, angle);
    const TPoint shift = CentreDisplacement(cx, cy, angle);
    OffsetPoints(points, shift.X, shift.Y);
}

} // namespace DUvada
