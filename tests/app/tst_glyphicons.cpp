// The buttons' glyph icons on scaled screens: a pixmap of as many device
// pixels as the ratio asks, drawn at that size rather than enlarged from the
// glyph's own drawing.

#include "formlook.h"

#include <QApplication>
#include <QImageReader>
#include <QTest>

#include <cmath>

namespace {

QImage Argb(const QPixmap &pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class TestGlyphIcons : public QObject
{
    Q_OBJECT

private slots:
    void drawnForTheRatio_data();
    void drawnForTheRatio();
};

void TestGlyphIcons::drawnForTheRatio_data()
{
    QTest::addColumn<QString>("resource");
    QTest::addColumn<bool>("twoImages");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("curved");

    // The plus and minus are rectangles on the pixel grid, which enlarging
    // to the nearest pixel draws exactly; the others have curves.
    struct Glyph {
        const char *name;
        bool twoImages;
        bool curved;
    };
    constexpr Glyph glyphs[] = {
        {"plus", false, false}, {"minus", false, false}, {"start", true, true},
        {"stop", true, true},   {"ok", true, true},
    };
    for (const Glyph &glyph : glyphs) {
        for (const double ratio : {1.25, 1.5, 2.0, 3.0}) {
            const QString resource = QStringLiteral(":/glyphs/%1.xpm").arg(QLatin1String(glyph.name));
            QTest::addRow("%s at %g", glyph.name, ratio)
                << resource << glyph.twoImages << ratio << int(QIcon::Normal) << glyph.curved;
            if (glyph.twoImages)
                QTest::addRow("%s disabled at %g", glyph.name, ratio)
                    << resource << glyph.twoImages << ratio << int(QIcon::Disabled) << glyph.curved;
        }
    }
}

void TestGlyphIcons::drawnForTheRatio()
{
    QFETCH(QString, resource);
    QFETCH(bool, twoImages);
    QFETCH(double, ratio);
    QFETCH(int, mode);
    QFETCH(bool, curved);

    QSize size = QImageReader(resource).size();
    QVERIFY(size.isValid());
    if (twoImages)
        size.setWidth(size.width() / 2);
    const QIcon icon = GlyphIcon(resource, twoImages);
    const QPixmap own = icon.pixmap(size, 1.0, QIcon::Mode(mode));
    QCOMPARE(own.size(), size);

    const QPixmap scaled = icon.pixmap(size, ratio, QIcon::Mode(mode));
    const QSize deviceSize(int(std::floor(size.width() * ratio + 0.5)), int(std::floor(size.height() * ratio + 0.5)));
    QCOMPARE(scaled.size(), deviceSize);
    QCOMPARE(scaled.deviceIndependentSize().toSize(), size); // the button lays it out at the glyph's size

    const QImage drawn = Argb(scaled);
    const QImage nearest = Argb(own).scaled(deviceSize, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (curved)
        QVERIFY2(drawn != nearest, "the glyph's own drawing enlarged to the nearest pixel");
    // Drawn crisp, not smoothed from the small drawing: every pixel is one of
    // the drawing's colours, none a blend.
    QSet<QRgb> ownColours;
    const QImage ownImage = Argb(own);
    for (int y = 0; y < ownImage.height(); ++y)
        for (int x = 0; x < ownImage.width(); ++x)
            ownColours.insert(ownImage.pixel(x, y));
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            QVERIFY2(ownColours.contains(drawn.pixel(x, y)), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
}

QTEST_MAIN(TestGlyphIcons)

#include "tst_glyphicons.moc"
