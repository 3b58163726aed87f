// Materials: bevel colour shades, byte shading of the 24-bit copies, the
// prepared copies per shadow mode, and laying a material over a frame.
#include "colors.h"
#include "materials.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QtTest>

#include <limits>

using namespace DUvada;
using DUvada::TColor;

namespace {

// A small opaque image whose every pixel differs, so that a misplaced copy shows.
QImage PatternImage(int width, int height, QImage::Format format = QImage::Format_RGB32)
{
    // Red grows with x and green with y, so a wrong pixel tells where it came from. Up to x or y
    // of 12 they stay within a byte (20 * 12 + 7 = 247), which covers the sizes used here.
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(20 * x + 7, 20 * y + 3, (x * 31 + y * 17) % 256));
    return image.convertToFormat(format);
}

QImage Blank(const QSize &size, QRgb color)
{
    QImage image(size, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so it has to be filled before it can serve as a
    // background.
    image.fill(color);
    return image;
}

} // namespace

class TestMaterials : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void shadeColor_data();
    void shadeColor();
    void shadeBytes_data();
    void shadeBytes();
    void shadeConvertsOtherFormats();
    void prepareMaterials_data();
    void prepareMaterials();
    void prepareWithoutMaterial();
    void tileOrigins_data();
    void tileOrigins();
    void tiledFillCoversFrameFromOrigin();
    void stretchedFillIsUnsmoothed();
    void fillHonoursClipAndIgnoresAlpha();
};

void TestMaterials::initTestCase()
{
    QPalette palette = QGuiApplication::palette();
    // Sets the button colour to 221, or 0xDD, so that clBtnFace must give the same shades as the
    // plain 0xDDDDDD whatever the desktop's theme is.
    palette.setColor(QPalette::Button, QColor(221, 221, 221));
    QGuiApplication::setPalette(palette);
}

void TestMaterials::shadeColor_data()
{
    QTest::addColumn<TColor>("color");
    QTest::addColumn<TColor>("lighter");
    QTest::addColumn<TColor>("darker");
    // Each channel moves by 32, or 0x20: 0xDD becomes 0xFD and 0xBD.
    QTest::newRow("default bevel 221") << TColor{0xDDDDDD} << TColor{0xFDFDFD} << TColor{0xBDBDBD};
    QTest::newRow("grey 224 saturates") << TColor{0xE0E0E0} << TColor{0xFFFFFF} << TColor{0xC0C0C0};
    // 223 + 32 is exactly 255, whereas 224 in the row above gives 256 and has to be clamped.
    // Without the clamp it would wrap to 0 or carry into the next channel.
    QTest::newRow("grey 223 saturates") << TColor{0xDFDFDF} << TColor{0xFFFFFF} << TColor{0xBFBFBF};
    QTest::newRow("black") << TColor{0x000000} << TColor{0x202020} << TColor{0x000000};
    // red 48, green 32, blue 16: green and blue reach the floor
    QTest::newRow("channels alike") << TColor{0x102030} << TColor{0x304050} << TColor{0x000010};
    QTest::newRow("top byte dropped") << TColor{0x12DDDDDD} << TColor{0xFDFDFD} << TColor{0xBDBDBD};
    QTest::newRow("system colour resolved") << DUvada::clBtnFace << TColor{0xFDFDFD} << TColor{0xBDBDBD};
}

void TestMaterials::shadeColor()
{
    QFETCH(TColor, color);
    QFETCH(TColor, lighter);
    QFETCH(TColor, darker);
    QCOMPARE(LighterColor(color), lighter);
    QCOMPARE(DarkerColor(color), darker);
}

void TestMaterials::shadeBytes_data()
{
    QTest::addColumn<bool>("darken");
    QTest::addColumn<int>("amount");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    // The rows step across the floor: 63 - 64 is clamped to 0, 64 gives exactly 0 and 65 leaves 1.
    // The lighten rows cross the ceiling likewise, with 190, 191 and 192.
    QTest::newRow("darken 63") << true << 64 << 63 << 0;
    QTest::newRow("darken 64") << true << 64 << 64 << 0;
    QTest::newRow("darken 65") << true << 64 << 65 << 1;
    QTest::newRow("darken 200") << true << 64 << 200 << 136;
    QTest::newRow("lighten 190") << false << 64 << 190 << 254;
    QTest::newRow("lighten 191") << false << 64 << 191 << 255;
    QTest::newRow("lighten 192") << false << 64 << 192 << 255;
    // Darkening by a negative amount lightens. The most negative int has no positive counterpart,
    // and 3 plus the largest int does not fit an int either, so these rows demand clamping without
    // overflow on the way.
    QTest::newRow("darken by most negative") << true << std::numeric_limits<int>::min() << 3 << 255;
    QTest::newRow("lighten by most positive") << false << std::numeric_limits<int>::max() << 3 << 255;
    QTest::newRow("lighten by most negative") << false << std::numeric_limits<int>::min() << 250 << 0;
}

// One pixel wide and two rows high: each 3-byte row is padded to 4 bytes, and
// the padding must keep its value.
void TestMaterials::shadeBytes()
{
    QFETCH(bool, darken);
    QFETCH(int, amount);
    QFETCH(int, before);
    QFETCH(int, after);
    constexpr uchar kPadding = 0x5A;
    QImage bitmap(1, 2, QImage::Format_RGB888);
    // The rest of the test relies on this: QImage aligns lines to four bytes, so three bytes of
    // pixel leave one of padding at index 3.
    QCOMPARE(bitmap.bytesPerLine(), 4);
    for (int y = 0; y < 2; ++y) {
        uchar *line = bitmap.scanLine(y);
        std::fill(line, line + 3, static_cast<uchar>(before));
        line[3] = kPadding;
    }
    if (darken)
        DarkenBitmap(bitmap, amount);
    else
        LightenBitmap(bitmap, amount);
    for (int y = 0; y < 2; ++y) {
        const uchar *line = bitmap.constScanLine(y);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(int(line[i]), after);
        // Shading that ran over the whole line, and not just width * 3 bytes, would change this
        // byte.
        QCOMPARE(line[3], kPadding);
    }
}

void TestMaterials::shadeConvertsOtherFormats()
{
    // The image starts as RGB32 and is replaced by an RGB888 one through the reference. Per
    // channel, 100 - 64 is 36, 10 - 64 is cut to 0 and 250 - 64 is 186.
    QImage bitmap = Blank(QSize(3, 2), qRgb(100, 10, 250));
    DarkenBitmap(bitmap, 64);
    QCOMPARE(bitmap.format(), QImage::Format_RGB888);
    QCOMPARE(bitmap.pixel(2, 1), qRgb(36, 0, 186));

    QImage empty;
    // A null image has no lines to shade and must stay null.
    LightenBitmap(empty, 64);
    QVERIFY(empty.isNull());
}

void TestMaterials::prepareMaterials_data()
{
    QTest::addColumn<TIAMaterialShadowMode>("mode");
    QTest::addColumn<int>("shadowShade");
    // The shadow copy moves by 32, half the 64 of the dark and light copies; with msmNone it keeps
    // the material's own colours.
    QTest::newRow("msmDark") << msmDark << -32;
    QTest::newRow("msmLight") << msmLight << 32;
    QTest::newRow("msmNone") << msmNone << 0;
}

void TestMaterials::prepareMaterials()
{
    QFETCH(TIAMaterialShadowMode, mode);
    QFETCH(int, shadowShade);
    const QImage back = PatternImage(5, 4, QImage::Format_ARGB32);
    // copy() makes a deep copy. A plain assignment would share its pixels with the source, and a
    // write that went round QImage's detaching would then change both unnoticed.
    const QImage original = back.copy();
    const ShadedMaterials shaded = PrepareMaterials(back, mode);

    // Works out the expected colour apart from the tested code, clamping each channel by itself.
    auto shade = [](QRgb rgb, int amount) {
        auto channel = [amount](int v) { return std::clamp(v + amount, 0, 255); };
        return qRgb(channel(qRed(rgb)), channel(qGreen(rgb)), channel(qBlue(rgb)));
    };
    for (const QImage *copy : {&shaded.dark, &shaded.light, &shaded.shadow}) {
        QCOMPARE(copy->format(), QImage::Format_RGB888);
        QCOMPARE(copy->size(), back.size());
    }
    for (int y = 0; y < back.height(); ++y) {
        for (int x = 0; x < back.width(); ++x) {
            const QRgb source = back.pixel(x, y);
            QCOMPARE(shaded.dark.pixel(x, y), shade(source, -64));
            QCOMPARE(shaded.light.pixel(x, y), shade(source, 64));
            QCOMPARE(shaded.shadow.pixel(x, y), shade(source, shadowShade));
        }
    }
    QCOMPARE(back, original);
}

void TestMaterials::prepareWithoutMaterial()
{
    // Without a material all three copies are null; nothing is made up in their place.
    const ShadedMaterials shaded = PrepareMaterials(QImage(), msmDark);
    QVERIFY(shaded.dark.isNull());
    QVERIFY(shaded.light.isNull());
    QVERIFY(shaded.shadow.isNull());
    QVERIFY(!MaterialPresent(QImage()));
    QVERIFY(MaterialPresent(PatternImage(1, 1)));
}

void TestMaterials::tileOrigins_data()
{
    QTest::addColumn<QSize>("material");
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QList<QPoint>>("origins");
    // The origins run down each column before the next one starts. 25 / 10 gives columns 0 to 2
    // and 12 / 10 gives rows 0 and 1, so six tiles, with those at the edge reaching past the
    // frame.
    QTest::newRow("10x10 on 25x12") << QSize(10, 10) << QSize(25, 12)
                                    << QList<QPoint>{{0, 0}, {0, 10}, {10, 0}, {10, 10}, {20, 0}, {20, 10}};
    // An exact multiple: the last column and row lie just outside the frame.
    QTest::newRow("10x10 on 20x10") << QSize(10, 10) << QSize(20, 10)
                                    << QList<QPoint>{{0, 0}, {0, 10}, {10, 0}, {10, 10}, {20, 0}, {20, 10}};
    QTest::newRow("larger than the frame") << QSize(50, 40) << QSize(20, 10) << QList<QPoint>{{0, 0}};
    // A tile without extent could never cover the frame, so the list has to be empty.
    QTest::newRow("no material") << QSize(0, 0) << QSize(20, 10) << QList<QPoint>{};
}

void TestMaterials::tileOrigins()
{
    QFETCH(QSize, material);
    QFETCH(QSize, frame);
    QFETCH(QList<QPoint>, origins);
    const std::vector<QPoint> actual = TileOrigins(material, frame);
    // Compared as lists, so the order of the origins counts as well as their positions.
    QCOMPARE(QList<QPoint>(actual.begin(), actual.end()), origins);
}

void TestMaterials::tiledFillCoversFrameFromOrigin()
{
    const QImage material = PatternImage(10, 10, QImage::Format_RGB888);
    // No multiple of the material in either direction, so tiles cut off at the right and bottom
    // edges are tested too.
    QImage frame = Blank(QSize(25, 12), qRgb(1, 2, 3));
    {
        // The inner block destroys the painter, and so ends the painting, before the pixels are
        // read.
        QPainter painter(&frame);
        FillWithMaterial(painter, material, mmTile, frame.size());
    }
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            QCOMPARE(frame.pixel(x, y), material.pixel(x % 10, y % 10));
}

void TestMaterials::stretchedFillIsUnsmoothed()
{
    const QImage material = PatternImage(10, 10);
    QImage frame = Blank(QSize(193, 65), qRgb(1, 2, 3));
    {
        QPainter painter(&frame);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true); // the fill must not inherit it
        FillWithMaterial(painter, material, mmStretch, frame.size());
    }
    // Smoothing would blend neighbouring pixels into colours the material does not have, so each
    // pixel of the frame has to be found in this set.
    QSet<QRgb> materialColors;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            materialColors.insert(material.pixel(x, y));
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            QVERIFY2(materialColors.contains(frame.pixel(x, y)),
                     qPrintable(QString("at %1,%2").arg(x).arg(y)));
    QCOMPARE(frame.pixel(0, 0), material.pixel(0, 0));
    QCOMPARE(frame.pixel(192, 64), material.pixel(9, 9));
    // 96 * 10 / 193 is 4.97, cut to column 4. Sampling at the pixel's centre, 96.5, would give
    // exactly 5, so this pixel tells the two ways of scaling apart.
    QCOMPARE(frame.pixel(96, 0), material.pixel(4, 0));
}

void TestMaterials::fillHonoursClipAndIgnoresAlpha()
{
    QImage material(4, 4, QImage::Format_ARGB32);
    // Fully transparent, yet its colour has to appear: the fill goes by red, green and blue alone.
    material.fill(qRgba(200, 100, 50, 0));
    const QRgb outside = qRgb(1, 2, 3);
    QImage frame = Blank(QSize(12, 12), outside);
    {
        QPainter painter(&frame);
        // Covers x from 2 to 6 and y from 3 to 6. The pixels checked below are two opposite
        // corners inside it and three that lie just beyond its left, right and bottom edges.
        painter.setClipRect(QRect(2, 3, 5, 4));
        FillWithMaterial(painter, material, mmTile, frame.size());
    }
    QCOMPARE(frame.pixel(2, 3), qRgb(200, 100, 50));
    QCOMPARE(frame.pixel(6, 6), qRgb(200, 100, 50));
    QCOMPARE(frame.pixel(1, 3), outside);
    QCOMPARE(frame.pixel(7, 6), outside);
    QCOMPARE(frame.pixel(2, 7), outside);
}

QTEST_MAIN(TestMaterials)
#include "tst_materials.moc"
