// Frame painting against what hostile properties bring: too little memory for
// a frame, materials stretched over frames of any size, and stacks of equal
// polygons such as cells too narrow to lie apart.
#include "duvadaliquidindicator_p.h"
#include "framepixels.h"
#include "paintcache.h"
#include "painting.h"

#include <QPainter>
#include <QtTest>

#include <cstdio>
#include <cstdlib>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace DUvada;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

QImage Pattern(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x % 256, y % 256, (x / 256 + 16 * (y / 256)) % 256));
    return image;
}

// The address space the process holds now, in bytes.
rlim_t AddressSpaceInUse()
{
    long pages = 0;
    if (FILE *statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld", &pages) != 1)
            pages = 0;
        std::fclose(statm);
    }
    return static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
}

int warnings = 0;
void CountWarning(QtMsgType type, const QMessageLogContext &, const QString &)
{
    if (type == QtWarningMsg)
        ++warnings;
}

// What the child reports in its exit status: one bit per broken promise.
enum ChildFault {
    kCrashedOrLimitRefused = 1,
    kPaintedWithoutMemory = 2,
    kNotLoggedOnce = 4,
    kNotUsableAfter = 8,
    kWidgetPaintedWithoutMemory = 16,
    kWidgetNotUsableAfter = 32,
};

// Runs in a child whose address space is 96 MB above what it holds: a frame
// of 256 MB cannot be had there.
int PaintWithoutMemory()
{
    const rlim_t limit = AddressSpaceInUse() + (rlim_t{96} << 20);
    const rlimit lowered{limit, limit};
    if (setrlimit(RLIMIT_AS, &lowered) != 0)
        return kCrashedOrLimitRefused;
    qInstallMessageHandler(CountWarning);
    int faults = 0;

    const QImage back = Pattern(37, 23);
    const ShadedMaterials shaded = PrepareMaterials(back, msmDark);
    FrameLook look;
    QImage frame;
    std::optional<QRegion> clip;
    PaintCache cache;
    for (int i = 0; i < 2; ++i) { // the second failure in a row logs nothing more
        if (PaintFrame(frame, QSize(8192, 8192), look, {&back, &shaded, nullptr}, {}, clip, cache) ||
            !frame.isNull())
            faults |= kPaintedWithoutMemory;
    }
    if (warnings != 1)
        faults |= kNotLoggedOnce;
    if (!PaintFrame(frame, QSize(300, 200), look, {&back, &shaded, nullptr}, {}, clip, cache) ||
        frame.size() != QSize(300, 200))
        faults |= kNotUsableAfter;

    QWidget parent;
    auto *lcd = new TDUvadaLiquidIndicator(&parent);
    lcd->Loaded();
    lcd->setBackMaterial(back);
    lcd->setIndicatorWidth(8000);
    lcd->setIndicatorHeight(8000);
    if (!IndicatorState(*lcd).frameBitmap().isNull())
        faults |= kWidgetPaintedWithoutMemory;
    lcd->setIndicatorHeight(60);
    if (IndicatorState(*lcd).frameBitmap().size() != QSize(8000, 60))
        faults |= kWidgetNotUsableAfter;
    return faults;
}

} // namespace

class TestPaintingFaults : public QObject
{
    Q_OBJECT
private slots:
    void frameWithoutMemory();
    void stretchLikeThePainter_data();
    void stretchLikeThePainter();
    void stackedEqualPolygons_data();
    void stackedEqualPolygons();
};

// A frame that cannot be allocated leaves the frame null (the widget then
// shows its background colour), logs one line, and the next frame paints.
void TestPaintingFaults::frameWithoutMemory()
{
    if (kAddressSanitizer)
        QSKIP("AddressSanitizer holds terabytes of address space: RLIMIT_AS cannot be lowered under it");
    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0)
        _exit(PaintWithoutMemory());
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    QVERIFY2(WIFEXITED(status), "the child died of a signal");
    QCOMPARE(WEXITSTATUS(status), 0);
}

void TestPaintingFaults::stretchLikeThePainter_data()
{
    QTest::addColumn<QSize>("material");
    QTest::addColumn<QSize>("frame");
    QTest::newRow("timer display") << QSize(10, 10) << QSize(193, 65);
    QTest::newRow("one pixel") << QSize(1, 1) << QSize(17, 3);
    QTest::newRow("shrunk") << QSize(640, 300) << QSize(61, 47);
    QTest::newRow("shrunk to a pixel") << QSize(333, 257) << QSize(1, 1);
    QTest::newRow("odd ratio") << QSize(37, 23) << QSize(1201, 999);
    QTest::newRow("tall frame") << QSize(64, 48) << QSize(3, 4000);
}

// Materials are read pixel by pixel when stretched; they must come out as
// the painter's unsmoothed stretch draws them.
void TestPaintingFaults::stretchLikeThePainter()
{
    QFETCH(QSize, material);
    QFETCH(QSize, frame);
    const QImage image = Pattern(material.width(), material.height());
    QImage expected(frame, QImage::Format_RGB32);
    {
        QPainter painter(&expected);
        painter.drawImage(QRect(QPoint(0, 0), frame), image);
    }
    const MaterialSampler sampler(image, true, frame);
    std::vector<QRgb> line(static_cast<std::size_t>(frame.width()));
    for (int y = 0; y < frame.height(); ++y) {
        sampler.Read(y, 0, frame.width(), line.data());
        for (int x = 0; x < frame.width(); ++x)
            QVERIFY2(line[static_cast<std::size_t>(x)] == expected.pixel(x, y),
                     qPrintable(QString("at %1,%2").arg(x).arg(y)));
    }
}

void TestPaintingFaults::stackedEqualPolygons_data()
{
    QTest::addColumn<int>("copies");
    QTest::addColumn<bool>("transparent");
    QTest::newRow("one") << 1 << false;
    QTest::newRow("two cancel") << 2 << false;
    QTest::newRow("three") << 3 << false;
    QTest::newRow("two cancel, transparent") << 2 << true;
    QTest::newRow("three, transparent") << 3 << true;
    QTest::newRow("many, even") << 4000 << false;
}

// Under the alternate rule equal polygons cancel in pairs, as cells of no
// width do when they all lie on top of each other.
void TestPaintingFaults::stackedEqualPolygons()
{
    QFETCH(int, copies);
    QFETCH(bool, transparent);
    PolygonList lit;
    for (int i = 0; i < copies; ++i) {
        for (const TPoint &p : {TPoint{10, 5}, TPoint{30, 5}, TPoint{30, 25}, TPoint{10, 25}})
            lit.points.push_back(p);
        lit.counts.push_back(4);
        ++lit.polygonCount;
    }
    FrameLook look;
    look.OuterBevel = look.InnerBevel = bkNone;
    look.BackColor = 0x000000;
    look.NumberForeColor = 0xFFFFFF;
    look.TransparentMode = transparent ? tmAll : tmNone;
    QImage frame;
    std::optional<QRegion> clip;
    PaintCache cache;
    QVERIFY(PaintFrame(frame, QSize(40, 30), look, {}, {nullptr, nullptr, &lit, nullptr}, clip, cache));
    const bool painted = copies % 2 == 1;
    QCOMPARE(frame.pixel(20, 15), painted ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    QCOMPARE(frame.pixel(5, 15), qRgb(0, 0, 0));
    if (transparent)
        QCOMPARE(*clip, painted ? QRegion(10, 5, 20, 20) : QRegion());
}

QTEST_MAIN(TestPaintingFaults)
#include "tst_paintingfaults.moc"
