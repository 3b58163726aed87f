// Poly-polygon list operations and the turn of points by the indicator angle.

#include "polygons.h"
#include "tst_geometryhelpers.h"

#include <QtTest>

using namespace DUvada;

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
