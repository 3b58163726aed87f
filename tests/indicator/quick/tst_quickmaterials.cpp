// The Qt Quick item's materials, read as Image reads a local image: local
// files and resources, in the background, after checking what the path
// names. A FIFO, a folder or a device gives one warning and no material,
// and a FIFO is never opened (a reader would wait for a writer for good);
// a url of another kind is refused with a warning of its own.
#include "liquidindicatoritem.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace DUvada;

namespace {

QImage Pattern(int width, int height, int seed)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y,
                           qRgb((40 * x + seed) % 256, (70 * y + seed) % 256, (255 - 30 * (x + y)) % 256));
    return image;
}

// Watches a FIFO: the kernel reports every open of it (inotify), and a
// reader that would wait for a writer for good is given one, a few bytes
// and the end of the file, so that a faulty item fails the test instead of
// hanging it. (A writer's open that does not wait succeeds only while
// someone has the FIFO open for reading.)
class FifoWatch
{
public:
    explicit FifoWatch(const QString &path) : path_(QFile::encodeName(path))
    {
        notify_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (notify_ >= 0)
            ::inotify_add_watch(notify_, path_.constData(), IN_OPEN);
        thread_ = std::thread([this] {
            while (!stop_) {
                const int fd = ::open(path_.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0) {
                    [[maybe_unused]] const auto written = ::write(fd, "no image", 8);
                    ::close(fd);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
    }
    ~FifoWatch()
    {
        stop_ = true;
        thread_.join();
        if (notify_ >= 0)
            ::close(notify_);
    }
    bool watching() const { return notify_ >= 0; }
    // Whether anyone opened the FIFO since the watch began.
    bool opened() const
    {
        alignas(inotify_event) char events[4096];
        return ::read(notify_, events, sizeof events) > 0;
    }

private:
    QByteArray path_;
    int notify_ = -1;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

} // namespace

class TestQuickMaterials : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void materials_data();
    void materials();
    void readInTheBackground();
    void newerUrlWins();
    void itemGoneWhileReading();

private:
    QString File(const char *name) const { return files_.filePath(QString::fromLatin1(name)); }

    QTemporaryDir files_;
    QImage image_ = Pattern(9, 5, 0);
};

void TestQuickMaterials::initTestCase()
{
    QVERIFY(files_.isValid());
    QVERIFY(image_.save(File("material.png")));
    QVERIFY(QDir(files_.path()).mkdir(QStringLiteral("folder.png")));
    QVERIFY(::mkfifo(QFile::encodeName(File("fifo.png")).constData(), 0600) == 0);
    QVERIFY(QFile::link(File("fifo.png"), File("link-to-fifo.png")));
    QFile text(File("text.png"));
    QVERIFY(text.open(QIODevice::WriteOnly) && text.write("not an image\n") > 0);
}

// Any warning but the one a row expects fails it.
void TestQuickMaterials::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

void TestQuickMaterials::materials_data()
{
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<bool>("shown");     // the image becomes the material
    QTest::addColumn<QString>("warned"); // what the one warning says, if any

    const auto file = [this](const char *name) { return QUrl::fromLocalFile(File(name)); };
    QTest::newRow("an image file") << file("material.png") << true << QString();
    QTest::newRow("a resource") << QUrl(QStringLiteral("qrc:/materials/material.png")) << true << QString();
    QTest::newRow("a FIFO") << file("fifo.png") << false << QStringLiteral("not a regular file");
    QTest::newRow("a link to a FIFO")
        << file("link-to-fifo.png") << false << QStringLiteral("not a regular file");
    QTest::newRow("a device") << QUrl::fromLocalFile(QStringLiteral("/dev/zero")) << false
                              << QStringLiteral("not a regular file");
    QTest::newRow("a folder") << file("folder.png") << false << QStringLiteral("a folder");
    QTest::newRow("a resource folder")
        << QUrl(QStringLiteral("qrc:/materials")) << false << QStringLiteral("a folder");
    QTest::newRow("no such file") << file("missing.png") << false << QStringLiteral("no such file");
    QTest::newRow("not an image") << file("text.png") << false << QString::fromLatin1("text.png: ");
    QTest::newRow("http") << QUrl(QStringLiteral("http://example.org/material.png")) << false
                          << QStringLiteral("not http: urls");
    QTest::newRow("data") << QUrl(QStringLiteral("data:image/png;base64,iVBORw0KGgo=")) << false
                          << QStringLiteral("not data: urls");
}

// Each material property, a url at a time: the image or none, and at most
// one warning.
void TestQuickMaterials::materials()
{
    QFETCH(QUrl, url);
    QFETCH(bool, shown);
    QFETCH(QString, warned);
    for (const bool back : {true, false}) {
        LiquidIndicatorItem item;
        const FifoWatch watch(File("fifo.png"));
        QVERIFY(watch.watching());
        if (!warned.isEmpty())
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression(QStringLiteral("cannot read the material .*") +
                                                    QRegularExpression::escape(warned)));
        QElapsedTimer setting;
        setting.start();
        QVERIFY(item.setProperty(back ? "backMaterial" : "foreMaterial", url));
        QVERIFY2(setting.elapsed() < 1000, "the setter waited");
        QCOMPARE(item.property(back ? "backMaterial" : "foreMaterial").toUrl(), url);
        QTRY_VERIFY(!item.materialsLoading());
        const IndicatorFields &fields = item.frame().fields;
        const QImage &material = back ? fields.BackMaterial : fields.ForeMaterial;
        if (shown)
            QCOMPARE(material, QImage(url.isLocalFile() ? url.toLocalFile() : QLatin1Char(':') + url.path()));
        else
            QVERIFY(material.isNull());
        QVERIFY2(!watch.opened(), "the FIFO was opened");
    }
}

// The setter returns before the image is read; the display shows it once
// read, and the empty url takes it away at once.
void TestQuickMaterials::readInTheBackground()
{
    LiquidIndicatorItem item;
    item.setBackMaterial(QUrl::fromLocalFile(File("material.png")));
    QVERIFY(item.materialsLoading());
    QVERIFY(item.frame().fields.BackMaterial.isNull());
    QTRY_VERIFY(!item.frame().fields.BackMaterial.isNull());
    QVERIFY(!item.materialsLoading());
    item.setBackMaterial(QUrl());
    QVERIFY(item.frame().fields.BackMaterial.isNull());
}

// A url written while another is read: the newer one is the material,
// whichever reading ends first.
void TestQuickMaterials::newerUrlWins()
{
    const QImage large = Pattern(1500, 1500, 9);
    QVERIFY(large.save(File("large.png")));
    LiquidIndicatorItem item;
    item.setForeMaterial(QUrl::fromLocalFile(File("large.png")));
    item.setForeMaterial(QUrl::fromLocalFile(File("material.png")));
    QTRY_VERIFY(!item.materialsLoading());
    QCOMPARE(item.frame().fields.ForeMaterial.convertToFormat(QImage::Format_RGB32), image_);

    item.setForeMaterial(QUrl::fromLocalFile(File("large.png")));
    item.setForeMaterial(QUrl());
    QTRY_VERIFY(!item.materialsLoading());
    QVERIFY(item.frame().fields.ForeMaterial.isNull());
}

// An item deleted while its material is read: the reading ends unseen.
void TestQuickMaterials::itemGoneWhileReading()
{
    for (int i = 0; i < 20; ++i) {
        auto *item = new LiquidIndicatorItem;
        item->setBackMaterial(QUrl::fromLocalFile(File("material.png")));
        delete item;
    }
    QVERIFY(QThreadPool::globalInstance()->waitForDone(10000));
    QCoreApplication::processEvents();
}

QTEST_MAIN(TestQuickMaterials)
#include "tst_quickmaterials.moc"
