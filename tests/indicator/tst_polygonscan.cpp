// The polygon scanner and the crossing parity against the plain reference
// scan, on hand-made outlines that hit the rule's corners and on thousands of
// random ones.
// The random run draws INFUZO_SCAN_CASES polygons (20000 by default) from
// the seed INFUZO_SCAN_SEED (printed by each run).
#include "framepixels.h"
#include "polygonscan.h"
#include "randomsteps.h"
#include "referencepainter.h"

#include <QRandomGenerator>
#include <QRegion>
#include <QTest>

#include <cstdint>
#include <limits>
#include <random>
#include <string>

using DUvada::PolygonScanner;
using DUvada::Spans;
using DUvada::TPoint;

Q_DECLARE_METATYPE(std::vector<TPoint>)

namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// Empty when the spans are well formed and cover exactly the reference's pixels.
std::string Mismatch(const std::vector<TPoint> &polygon, QSize frame)
{
    PolygonScanner scanner;
    QRect bounds;
    const Spans spans = scanner.Scan(polygon.data(), polygon.size(), frame, bounds);
    Reference::PixelMask scanned(frame);
    QRect covered;
    for (std::size_t i = 0; i < spans.size(); ++i) {
        const DUvada::Span &s = spans[i];
        if (s.y < 0 || s.y >= frame.height() || s.left < 0 || s.right > frame.width() || s.left >= s.right)
            return "span outside the frame or empty at row " + std::to_string(s.y);
        // Row by row from the top, runs from the left, apart and not touching.
        if (i > 0 && (spans[i - 1].y > s.y || (spans[i - 1].y == s.y && spans[i - 1].right >= s.left)))
            return "spans out of order at row " + std::to_string(s.y);
        for (int x = s.left; x < s.right; ++x)
            scanned.set(x, s.y, true);
        covered |= QRect(s.left, s.y, s.right - s.left, 1);
    }
    if (bounds != covered)
        return "bounds are not those of the spans";
    const Reference::PixelMask expected = Reference::ScanConvert({polygon}, frame);
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            if (scanned.at(x, y) != expected.at(x, y))
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + "): scanned " +
                       std::to_string(scanned.at(x, y)) + ", expected " + std::to_string(expected.at(x, y));
    return {};
}

// Random outlines mostly on [-10, far] x [-10, far], where the rule's ties
// are frequent, with a few 32-bit points; a quarter are upright rectangles,
// from any corner, either way round.
template <typename Pick> std::vector<TPoint> RandomOutline(Pick &pick, std::int32_t far)
{
    const auto coordinate = [&pick, far] {
        return std::int32_t(pick(0, 19) == 0 ? pick(kMin, kMax) : pick(-10, far));
    };
    std::vector<TPoint> polygon(std::size_t(pick(3, 9)));
    for (TPoint &p : polygon)
        p = {coordinate(), coordinate()};
    if (pick(0, 3) == 0) {
        const std::int32_t x[2] = {coordinate(), coordinate()};
        const std::int32_t y[2] = {coordinate(), coordinate()};
        polygon = {{x[0], y[0]}, {x[1], y[0]}, {x[1], y[1]}, {x[0], y[1]}};
        if (pick(0, 1) == 0)
            polygon = {{x[0], y[0]}, {x[0], y[1]}, {x[1], y[1]}, {x[1], y[0]}};
    }
    return polygon;
}

std::string Described(const std::vector<std::vector<TPoint>> &polygons)
{
    std::string text;
    for (const std::vector<TPoint> &polygon : polygons) {
        text += " [";
        for (const TPoint &p : polygon)
            text += " (" + std::to_string(p.X) + ", " + std::to_string(p.Y) + ")";
        text += " ]";
    }
    return text;
}

} // namespace

class TestPolygonScan : public QObject
{
    Q_OBJECT

private slots:
    void outlinesMatchTheReference_data();
    void outlinesMatchTheReference();
    void randomOutlinesMatchTheReference();
    void crossingParityMatchesTheReference();
    void regionOfSpansIsTheRegionOfThePixels();
};

void TestPolygonScan::outlinesMatchTheReference_data()
{
    QTest::addColumn<std::vector<TPoint>>("polygon");
    QTest::addColumn<QSize>("frame");
    const QSize small(24, 22);
    QTest::newRow("rectangle leaves right and bottom out") << std::vector<TPoint>{{2, 3}, {9, 3}, {9, 8}, {2, 8}} << small;
    QTest::newRow("rectangle from its lower right corner, upwards first")
        << std::vector<TPoint>{{9, 8}, {9, 3}, {2, 3}, {2, 8}} << small;
    QTest::newRow("rectangle of no width") << std::vector<TPoint>{{4, 3}, {4, 3}, {4, 9}, {4, 9}} << small;
    QTest::newRow("rectangle over the whole frame")
        << std::vector<TPoint>{{kMin, kMin}, {kMax, kMin}, {kMax, kMax}, {kMin, kMax}} << small;
    QTest::newRow("pixel-sized square") << std::vector<TPoint>{{5, 5}, {6, 5}, {6, 6}, {5, 6}} << small;
    QTest::newRow("slanted quad") << std::vector<TPoint>{{1, 2}, {17, 5}, {13, 19}, {-3, 11}} << small;
    QTest::newRow("steep and shallow edges")
        << std::vector<TPoint>{{0, 0}, {1, 20}, {23, 21}, {22, 1}} << small;
    QTest::newRow("bow-tie crosses itself") << std::vector<TPoint>{{0, 0}, {12, 12}, {12, 0}, {0, 12}} << small;
    QTest::newRow("pentagram leaves its centre out")
        << std::vector<TPoint>{{10, 0}, {16, 19}, {0, 7}, {20, 7}, {4, 19}} << small;
    QTest::newRow("repeated and collinear points")
        << std::vector<TPoint>{{3, 3}, {3, 3}, {8, 3}, {13, 3}, {13, 13}, {3, 13}, {3, 3}} << small;
    QTest::newRow("edges through the frame's sides")
        << std::vector<TPoint>{{-30, 10}, {10, -30}, {50, 10}, {10, 50}} << small;
    QTest::newRow("entirely left of the frame") << std::vector<TPoint>{{-9, 0}, {-1, 0}, {-5, 9}} << small;
    QTest::newRow("one row tall") << std::vector<TPoint>{{-5, 4}, {40, 4}, {40, 5}, {-5, 5}} << small;
    QTest::newRow("negative slopes with remainders")
        << std::vector<TPoint>{{20, 0}, {23, 0}, {2, 21}, {0, 21}} << small;
    QTest::newRow("32-bit diamond") << std::vector<TPoint>{{0, kMin}, {kMax, 0}, {0, kMax}, {kMin, 0}} << small;
    QTest::newRow("band across the 32-bit range")
        << std::vector<TPoint>{{kMin + 2, kMin}, {kMax, kMax - 2}, {kMax - 2, kMax}, {kMin, kMin + 2}} << small;
    QTest::newRow("sliver from far away")
        << std::vector<TPoint>{{kMin, 3}, {kMax, 7}, {kMax, 8}, {kMin, 4}} << small;
    QTest::newRow("tall slanted band")
        << std::vector<TPoint>{{0, 0}, {3, 0}, {40, 3000}, {37, 3000}} << QSize(48, 3001);
}

void TestPolygonScan::outlinesMatchTheReference()
{
    QFETCH(std::vector<TPoint>, polygon);
    QFETCH(QSize, frame);
    const std::string mismatch = Mismatch(polygon, frame);
    QVERIFY2(mismatch.empty(), mismatch.c_str());
}

// Small coordinates meet the rule's ties often: vertices on pixel centres,
// edges through them, shared and crossing edges. A few far points bring
// the 32-bit arithmetic in.
void TestPolygonScan::randomOutlinesMatchTheReference()
{
    const std::uint64_t seed = RandomSteps::EnvironmentNumber("INFUZO_SCAN_SEED", QRandomGenerator::global()->generate64());
    const std::uint64_t cases = RandomSteps::EnvironmentNumber("INFUZO_SCAN_CASES", 20000);
    qInfo("INFUZO_SCAN_SEED=%llu INFUZO_SCAN_CASES=%llu", static_cast<unsigned long long>(seed),
          static_cast<unsigned long long>(cases));
    std::mt19937_64 rng(seed);
    const auto pick = [&rng](std::int64_t low, std::int64_t high) {
        return std::uniform_int_distribution<std::int64_t>(low, high)(rng);
    };
    PolygonScanner scanner; // one scanner for all, as the painting keeps it
    for (std::uint64_t n = 0; n < cases; ++n) {
        const QSize frame(int(pick(1, 40)), int(pick(1, 40)));
        const std::vector<TPoint> polygon = RandomOutline(pick, 50);
        const std::string mismatch = Mismatch(polygon, frame);
        if (!mismatch.empty())
            QFAIL(("case " + std::to_string(n) + ", frame " + std::to_string(frame.width()) + "x" +
                   std::to_string(frame.height()) + ", points" + Described({polygon}) + ": " + mismatch)
                      .c_str());
        QRect bounds;
        scanner.Scan(polygon.data(), polygon.size(), frame, bounds); // reuses what the last scan left
    }
}

// Lists of polygons beyond what the cache keeps go into the pixels' parity
// from their edges alone: the same pixels as the reference's alternate rule
// over the list, toggled over what the mask held. Frames up to a few words
// wide, repeated polygons, and one set of flags for all cases, as painting
// keeps it.
void TestPolygonScan::crossingParityMatchesTheReference()
{
    const std::uint64_t seed = RandomSteps::EnvironmentNumber("INFUZO_SCAN_SEED", QRandomGenerator::global()->generate64());
    const std::uint64_t cases = RandomSteps::EnvironmentNumber("INFUZO_SCAN_CASES", 20000) / 4;
    qInfo("INFUZO_SCAN_SEED=%llu INFUZO_SCAN_CASES=%llu", static_cast<unsigned long long>(seed),
          static_cast<unsigned long long>(cases * 4));
    std::mt19937_64 rng(seed);
    const auto pick = [&rng](std::int64_t low, std::int64_t high) {
        return std::uniform_int_distribution<std::int64_t>(low, high)(rng);
    };
    {
        // A frame of no width has rows for edges to cross, but no pixel.
        DUvada::CrossingParity fresh;
        DUvada::ParityMask none;
        none.Reset(0, 10);
        fresh.Reset(0, 10);
        const std::vector<TPoint> leftOfIt{{-9, 0}, {-1, 0}, {-5, 9}};
        fresh.Add(leftOfIt.data(), leftOfIt.size());
        fresh.ToggleInto(none);
        QVERIFY(none.Region().isEmpty());
    }
    DUvada::CrossingParity crossings;
    PolygonScanner scanner;
    for (std::uint64_t n = 0; n < cases; ++n) {
        const QSize frame(int(pick(0, 200)), int(pick(1, 30)));
        std::vector<std::vector<TPoint>> polygons(std::size_t(pick(1, 6)));
        for (std::vector<TPoint> &polygon : polygons)
            polygon = pick(0, 3) == 0 && &polygon != &polygons.front() ? (&polygon)[-1]
                                                                      : RandomOutline(pick, frame.width() + 10);
        // The first is in the mask already, as kept shapes toggled first.
        DUvada::ParityMask mask;
        mask.Reset(frame.width(), frame.height());
        QRect bounds;
        mask.Toggle(scanner.Scan(polygons.front().data(), polygons.front().size(), frame, bounds));
        crossings.Reset(frame.width(), frame.height());
        for (std::size_t i = 1; i < polygons.size(); ++i)
            crossings.Add(polygons[i].data(), polygons[i].size());
        crossings.ToggleInto(mask);
        const QRegion region = mask.Region();
        const Reference::PixelMask expected = Reference::ScanConvert(polygons, frame);
        std::size_t runs = 0; // no stray bit beyond the width either
        for (int y = 0; y < frame.height(); ++y) {
            for (int x = 0; x < frame.width(); ++x) {
                runs += expected.at(x, y) && (x == 0 || !expected.at(x - 1, y));
                if (region.contains(QPoint(x, y)) != expected.at(x, y))
                    QFAIL(("case " + std::to_string(n) + ", frame " + std::to_string(frame.width()) + "x" +
                           std::to_string(frame.height()) + ", pixel (" + std::to_string(x) + ", " +
                           std::to_string(y) + "), polygons" + Described(polygons))
                              .c_str());
            }
        }
        QCOMPARE(mask.Runs(), runs);
    }
}

// The clip of a transparent frame is built from the spans, covered in a mask.
void TestPolygonScan::regionOfSpansIsTheRegionOfThePixels()
{
    const std::vector<TPoint> pentagram{{10, 0}, {16, 19}, {0, 7}, {20, 7}, {4, 19}};
    const QSize frame(22, 22);
    PolygonScanner scanner;
    QRect bounds;
    DUvada::ParityMask clip;
    clip.Reset(frame.width(), frame.height());
    clip.Cover(scanner.Scan(pentagram.data(), pentagram.size(), frame, bounds));
    const QRegion region = clip.Region();
    const Reference::PixelMask expected = Reference::ScanConvert({pentagram}, frame);
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            QCOMPARE(region.contains(QPoint(x, y)), expected.at(x, y));
    QCOMPARE(region.boundingRect(), bounds);
}

QTEST_GUILESS_MAIN(TestPolygonScan)
#include "tst_polygonscan.moc"
