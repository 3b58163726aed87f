// Large images on memory of their own: the same layout as QImage's own, and
// an image like any other to paint, copy and free.
#include "imagememory.h"

#include <QPainter>
#include <QtTest>

class TestImageMemory : public QObject
{
    Q_OBJECT
private slots:
    void layoutAsQImage_data();
    void layoutAsQImage();
    void copiesOwnTheirPixels();
};

void TestImageMemory::layoutAsQImage_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QImage::Format>("format");
    QTest::newRow("small") << QSize(193, 65) << QImage::Format_RGB32;
    QTest::newRow("large") << QSize(1660, 3896) << QImage::Format_RGB32;
    // Lines padded to 32 bits, as three bytes a pixel leave them.
    QTest::newRow("large, odd width, 24 bits") << QSize(3001, 2003) << QImage::Format_RGB888;
    QTest::newRow("empty") << QSize(0, 4000) << QImage::Format_RGB32;
}

void TestImageMemory::layoutAsQImage()
{
    QFETCH(QSize, size);
    QFETCH(QImage::Format, format);
    QImage image = DUvada::NewLargeImage(size, format);
    const QImage plain(size, format);
    QCOMPARE(image.isNull(), plain.isNull());
    if (image.isNull())
        return;
    QCOMPARE(image.size(), size);
    QCOMPARE(image.format(), format);
    QCOMPARE(image.bytesPerLine(), plain.bytesPerLine());
    QCOMPARE(image.sizeInBytes(), plain.sizeInBytes());
    // Every line is writable to its end.
    image.fill(Qt::blue);
    QPainter(&image).fillRect(QRect(QPoint(size.width() - 3, size.height() - 2), QSize(3, 2)), Qt::red);
    QCOMPARE(image.pixel(size.width() - 1, size.height() - 1), qRgb(255, 0, 0));
    QCOMPARE(image.pixel(0, 0), qRgb(0, 0, 255));
}

void TestImageMemory::copiesOwnTheirPixels()
{
    QImage image = DUvada::NewLargeImage(QSize(2000, 3000), QImage::Format_RGB32);
    image.fill(Qt::green);
    QImage shared = image;
    image.setPixel(5, 5, qRgb(1, 2, 3)); // detaches: the copy keeps its pixels
    QCOMPARE(shared.pixel(5, 5), qRgb(0, 255, 0));
    image = QImage(); // the large image's memory goes with its last user
    QCOMPARE(shared.pixel(1999, 2999), qRgb(0, 255, 0));
}

QTEST_GUILESS_MAIN(TestImageMemory)
#include "tst_imagememory.moc"
