// Poly-polygon list operations and the turn of points by the indicator angle.

#include "polygons.h"
#include "tst_geometryhelpers.h"

#include <QRandomGenerator>
#include <QtTest>

#include <cmath>
#include <cstdint>

using namespace DUvada;

namespace {

// The turn's rule, plainly: the radius and the turned polar angle stored as
// doubles, each coordinate rounded from extended precision. The widget turns
// most points in doubles and must agree with this on every one.
TPoint TurnedByTheRule(TPoint p, std::int32_t angle)
{
    constexpr long double kPi = 3.14159265358979323846264338327950288L;
    const auto x2 = static_cast<std::uint64_t>(std::int64_t{p.X} * p.X);
    const auto y2 = static_cast<std::uint64_t>(std::int64_t{p.Y} * p.Y);
    const auto r = static_cast<double>(std::sqrt(static_cast<long double>(x2 + y2)));
    if (angle == 0 || std::rint(r) == 0.0)
        return p;
    const long double phi0 = p.X == 0 ? (p.Y > 0 ? -kPi / 2 : kPi / 2)
                                      : std::atan2(static_cast<long double>(-std::int64_t{p.Y}),
                                                   static_cast<long double>(p.X));
    const auto phi = static_cast<double>(phi0 + static_cast<long double>(angle) * kPi / 1800.0L);
    const auto nearest = [](long double v) {
        const long double rounded = std::rint(v);
        return std::fabs(rounded) < 0x1p62L ? static_cast<std::int64_t>(rounded) : 0;
    };
    return {Wrap32(nearest(r * std::cos(static_cast<long double>(phi)))),
            Wrap32(-nearest(r * std::sin(static_cast<long double>(phi))))};
}

// Compares the widget's turn of the points with the rule's; empty when all
// agree, else the first that does not.
QString FirstDifference(const Tpoints &points, std::int32_t angle)
{
    Tpoints turned = points;
    RotatePointsAtOrigin(turned, angle);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const TPoint expected = TurnedByTheRule(points[i], angle);
        if (turned[i] != expected)
            return QStringLiteral("(%1, %2) by %3: (%4, %5), the rule gives (%6, %7)")
                .arg(points[i].X)
                .arg(points[i].Y)
                .arg(angle)
                .arg(turned[i].X)
                .arg(turned[i].Y)
                .arg(expected.X)
                .arg(expected.Y);
    }
    return {};
}

} // namespace

class TestPolygons : public QObject
{
    Q_OBJECT

private slots:
    void appendPolygonAddsPointsAndOneCount();
    void mergePolygonsAddsCountsWithoutRecounting();
    void mergePolygonsWithEmptySourceOrItself();
    void offsetPoints_data();
    void offsetPoints();
    void rotateAtOrigin_data();
    void rotateAtOrigin();
    void turnFollowsTheRuleOnAGrid();
    void turnFollowsTheRuleAtRandom_data();
    void turnFollowsTheRuleAtRandom();
    void quarterTurnsAreExact_data();
    void quarterTurnsAreExact();
    void rotateAboutCentre_data();
    void rotateAboutCentre();
    void centreStaysPutAtExtremes_data();
    void centreStaysPutAtExtremes();
};

void TestPolygons::appendPolygonAddsPointsAndOneCount()
{
    Tpoints points{{1, 1}};
    Tintegers counts{1};
    AppendPolygon(points, counts, Tpoints{{2, 3}, {4, 5}, {6, 7}});
    AppendPolygon(points, counts, Tpoints{});
    QCOMPARE(points, (Tpoints{{1, 1}, {2, 3}, {4, 5}, {6, 7}}));
    QCOMPARE(counts, (Tintegers{1, 3, 0}));
}

void TestPolygons::mergePolygonsAddsCountsWithoutRecounting()
{
    // The destination count deliberately disagrees with its counts array: the
    // merge adds the two counts, it does not recount.
    PolygonList dest{{{0, 0}, {1, 0}, {1, 1}}, {3}, 5};
    const PolygonList src{{{9, 9}, {8, 8}, {7, 7}, {6, 6}}, {4}, 2};
    MergePolygons(dest, src);
    QCOMPARE(dest.points, (Tpoints{{0, 0}, {1, 0}, {1, 1}, {9, 9}, {8, 8}, {7, 7}, {6, 6}}));
    QCOMPARE(dest.counts, (Tintegers{3, 4}));
    QCOMPARE(dest.polygonCount, 7);
    QCOMPARE(src.points.size(), std::size_t(4));

    // The count is a 32-bit integer and wraps like one.
    PolygonList full{{}, {}, INT32_MAX};
    MergePolygons(full, PolygonList{{}, {}, 1});
    QCOMPARE(full.polygonCount, INT32_MIN);
}

void TestPolygons::mergePolygonsWithEmptySourceOrItself()
{
    PolygonList list{{{1, 2}, {3, 4}}, {2}, 1};
    MergePolygons(list, PolygonList{});
    QCOMPARE(list.points, (Tpoints{{1, 2}, {3, 4}}));
    QCOMPARE(list.counts, (Tintegers{2}));
    QCOMPARE(list.polygonCount, 1);

    MergePolygons(list, list);
    QCOMPARE(list.points, (Tpoints{{1, 2}, {3, 4}, {1, 2}, {3, 4}}));
    QCOMPARE(list.counts, (Tintegers{2, 2}));
    QCOMPARE(list.polygonCount, 2);
}

void TestPolygons::offsetPoints_data()
{
    QTest::addColumn<TPoint>("point");
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("dy");
    QTest::addColumn<TPoint>("expected");

    QTest::newRow("plain") << TPoint{7, 7} << -64 << 64 << TPoint{-57, 71};
    QTest::newRow("wraps past the top")
        << TPoint{INT32_MAX, INT32_MIN} << 1 << -1 << TPoint{INT32_MIN, INT32_MAX};
    QTest::newRow("wraps both ways at once")
        << TPoint{INT32_MIN, INT32_MAX} << INT32_MIN << INT32_MAX << TPoint{0, -2};
}

void TestPolygons::offsetPoints()
{
    QFETCH(TPoint, point);
    QFETCH(int, dx);
    QFETCH(int, dy);
    QFETCH(TPoint, expected);
    Tpoints points{point, {0, 0}};
    OffsetPoints(points, dx, dy);
    QCOMPARE(points, (Tpoints{expected, {dx, dy}}));
}

void TestPolygons::rotateAtOrigin_data()
{
    QTest::addColumn<TPoint>("point");
    QTest::addColumn<int>("angle");
    QTest::addColumn<TPoint>("expected");

    QTest::newRow("quarter turn of (10,0)") << TPoint{10, 0} << 900 << TPoint{0, -10};
    QTest::newRow("quarter turn of (0,10)") << TPoint{0, 10} << 900 << TPoint{10, 0};
    QTest::newRow("negative angle turns clockwise") << TPoint{10, 0} << -900 << TPoint{0, 10};
    QTest::newRow("300 of (10,0)") << TPoint{10, 0} << 300 << TPoint{9, -5};
    QTest::newRow("300 of (3,4)") << TPoint{3, 4} << 300 << TPoint{5, 2};
    // 193 sin(phi) lies a few 1e-15 above 96.5: only extended precision sees it.
    QTest::newRow("300 of (193,0), half a pixel in extended") << TPoint{193, 0} << 300 << TPoint{167, -97};
    QTest::newRow("half turn on the negative x axis") << TPoint{-10, 0} << 1800 << TPoint{10, 0};
    QTest::newRow("origin stays") << TPoint{0, 0} << 1234 << TPoint{0, 0};
    QTest::newRow("0 leaves a point") << TPoint{7, -3} << 0 << TPoint{7, -3};
    QTest::newRow("full turn leaves a point") << TPoint{7, -3} << 3600 << TPoint{7, -3};
    QTest::newRow("full turn back leaves a point") << TPoint{7, -3} << -3600 << TPoint{7, -3};
    // INT32_MAX is 847 beyond a whole number of turns, INT32_MIN 2752.
    QTest::newRow("largest angle") << TPoint{100, 0} << INT32_MAX << TPoint{9, -100};
    QTest::newRow("smallest angle") << TPoint{100, 0} << INT32_MIN << TPoint{9, 100};
    // Beyond the 32-bit squares: turned in 64 bits, results wrap like coordinates.
    QTest::newRow("far corner by a quarter turn")
        << TPoint{INT32_MAX, INT32_MAX} << 900 << TPoint{INT32_MAX, -INT32_MAX};
    QTest::newRow("far corner by a half turn wraps")
        << TPoint{INT32_MIN, INT32_MIN} << 1800 << TPoint{INT32_MIN, INT32_MIN};
}

void TestPolygons::rotateAtOrigin()
{
    QFETCH(TPoint, point);
    QFETCH(int, angle);
    QFETCH(TPoint, expected);
    Tpoints points{point};
    RotatePointsAtOrigin(points, angle);
    QCOMPARE(points.front(), expected);
}

// Every point near the origin, at angles of every kind: the small radii of
// real displays, where most half-pixel cases lie.
void TestPolygons::turnFollowsTheRuleOnAGrid()
{
    Tpoints grid;
    for (std::int32_t y = -200; y <= 200; ++y)
        for (std::int32_t x = -200; x <= 200; ++x)
            grid.push_back({x, y});
    for (const std::int32_t angle : {1, 300, 450, 900, 1682, 1919, 3353, -7, -2700, 123456789, INT32_MIN})
        QCOMPARE(FirstDifference(grid, angle), QString());
}

void TestPolygons::turnFollowsTheRuleAtRandom_data()
{
    QTest::addColumn<int>("largestBits"); // coordinates below 2^largestBits
    QTest::newRow("display sizes") << 15;
    QTest::newRow("beyond the frame") << 24;
    QTest::newRow("any 32-bit point") << 31;
}

// Random points and angles from a seed that changes with every run and is
// printed; INFUZO_TURN_SEED replays one, INFUZO_TURN_CASES sets the number
// of points (100000 by default).
void TestPolygons::turnFollowsTheRuleAtRandom()
{
    QFETCH(int, largestBits);
    const quint64 seed = qEnvironmentVariableIsSet("INFUZO_TURN_SEED")
                             ? qEnvironmentVariable("INFUZO_TURN_SEED").toULongLong()
                             : QRandomGenerator::global()->generate64();
    const int cases = qEnvironmentVariableIsSet("INFUZO_TURN_CASES")
                          ? qEnvironmentVariableIntValue("INFUZO_TURN_CASES")
                          : 100000;
    qInfo("INFUZO_TURN_SEED=%llu", static_cast<unsigned long long>(seed));
    QRandomGenerator random(seed);
    const auto coordinate = [&] {
        const int bits = random.bounded(1, largestBits + 1);
        const qint64 limit = qint64{1} << bits;
        return static_cast<std::int32_t>(random.bounded(-limit, limit));
    };
    constexpr int kPerAngle = 100;
    for (int done = 0; done < cases; done += kPerAngle) {
        const auto angle = random.bounded(4) == 0 ? static_cast<std::int32_t>(random.generate())
                                                  : static_cast<std::int32_t>(random.bounded(-3600, 3601));
        Tpoints points;
        for (int i = 0; i < kPerAngle; ++i)
            points.push_back({coordinate(), coordinate()});
        QCOMPARE(FirstDifference(points, angle), QString());
    }
}

void TestPolygons::quarterTurnsAreExact_data()
{
    QTest::addColumn<int>("angle");
    QTest::addColumn<int>("quarters"); // counter-clockwise, modulo 4

    for (int k = -5; k <= 5; ++k)
        QTest::addRow("%d", 900 * k) << 900 * k << ((k % 4) + 4) % 4;
    QTest::newRow("largest whole turn") << 900 * 2386092 << 0;
    QTest::newRow("largest quarter turn") << 900 * 2386091 << 3;
    QTest::newRow("smallest quarter turn") << -900 * 2386092 << 0;
}

void TestPolygons::quarterTurnsAreExact()
{
    QFETCH(int, angle);
    QFETCH(int, quarters);
    const int coordinates[] = {-46000, -32767, -193, -7, -1, 0, 1, 5, 96, 192, 32767, 46000};
    for (int x : coordinates) {
        for (int y : coordinates) {
            Tpoints points{{x, y}};
            RotatePointsAtOrigin(points, angle);
            // Counter-clockwise on screen: (x, y) -> (y, -x).
            const TPoint expected[] = {{x, y}, {y, -x}, {-x, -y}, {-y, x}};
            QCOMPARE(points.front(), expected[quarters]);
        }
    }
}

void TestPolygons::rotateAboutCentre_data()
{
    QTest::addColumn<Tpoints>("points");
    QTest::addColumn<TPoint>("centre");
    QTest::addColumn<int>("angle");
    QTest::addColumn<Tpoints>("expected");

    const TPoint centre{96, 32}; // of a 193 x 65 indicator
    QTest::newRow("(7,7) by 900") << Tpoints{{7, 7}} << centre << 900 << Tpoints{{71, 121}};
    QTest::newRow("(7,7) by 1800") << Tpoints{{7, 7}} << centre << 1800 << Tpoints{{185, 57}};
    QTest::newRow("0 leaves the points")
        << Tpoints{{7, 7}, {193, 65}} << centre << 0 << Tpoints{{7, 7}, {193, 65}};
    QTest::newRow("3600 leaves the points")
        << Tpoints{{7, 7}, {193, 65}} << centre << 3600 << Tpoints{{7, 7}, {193, 65}};
    QTest::newRow("corners by 450") << Tpoints{{0, 0}, {193, 0}, {193, 65}, {0, 65}} << centre << 450
                                    << Tpoints{{5, 77}, {141, -59}, {187, -14}, {51, 123}};
    // Odd sides: the centre is rounded down, so a half turn moves one pixel up and left.
    QTest::newRow("corners by 1800") << Tpoints{{0, 0}, {193, 0}, {193, 65}, {0, 65}} << centre << 1800
                                     << Tpoints{{192, 64}, {-1, 64}, {-1, -1}, {192, -1}};
    QTest::newRow("about the origin") << Tpoints{{193, 0}} << TPoint{0, 0} << 300 << Tpoints{{167, -97}};
    QTest::newRow("empty list") << Tpoints{} << centre << 450 << Tpoints{};
}

void TestPolygons::rotateAboutCentre()
{
    QFETCH(Tpoints, points);
    QFETCH(TPoint, centre);
    QFETCH(int, angle);
    QFETCH(Tpoints, expected);
    RotatePoints(points, centre.X, centre.Y, angle);
    QCOMPARE(points, expected);
}

void TestPolygons::centreStaysPutAtExtremes_data()
{
    QTest::addColumn<TPoint>("centre");
    QTest::addColumn<int>("angle");

    QTest::newRow("largest centre") << TPoint{INT32_MAX, INT32_MAX} << 1234567;
    QTest::newRow("smallest centre") << TPoint{INT32_MIN, INT32_MIN} << INT32_MAX;
    QTest::newRow("mixed centre") << TPoint{INT32_MAX, INT32_MIN} << INT32_MIN;
}

// Turning a point about itself is its own turn plus the centre's displacement:
// with coordinates beyond 32 bits both wrap, and the sum still comes back to
// the centre (within the one pixel that the two roundings allow).
void TestPolygons::centreStaysPutAtExtremes()
{
    QFETCH(TPoint, centre);
    QFETCH(int, angle);
    Tpoints points{centre};
    RotatePoints(points, centre.X, centre.Y, angle);
    const auto distance = [](std::int32_t a, std::int32_t b) { return Wrap32(std::int64_t{a} - b); };
    QVERIFY(std::abs(distance(points.front().X, centre.X)) <= 1);
    QVERIFY(std::abs(distance(points.front().Y, centre.Y)) <= 1);
}

QTEST_APPLESS_MAIN(TestPolygons)
#include "tst_polygons.moc"
