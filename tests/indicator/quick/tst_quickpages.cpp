// Many displays in one Qt Quick window, where they share textures: with
// OpenGL the window's texture pages, where each display has a place of its
// own, and with the software renderer each display's own copy. Displays
// come and go and change size, so that places are given back and taken
// again; every display must still show its own frame's pixels, with its
// neighbours unharmed. Run with the offscreen platform (software renderer)
// and, as tst_quickpages_opengl, under Xvfb with OpenGL, at device pixel
// ratios 1 and 2 (QT_SCALE_FACTOR).
#include "liquidindicatoritem.h"

#include <QQuickWindow>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

const QColor kBehind(255, 0, 255);

struct Look {
    int digits;
    int width;
    int height;
    bool backTransparent = false;
};

class Dashboard
{
public:
    Dashboard()
    {
        window_.setColor(kBehind);
        window_.setGeometry(20, 20, 900, 700);
        window_.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window_));
    }

    // A display at the next free place of the grid (whole pixels, so that
    // its frame's pixels are the window's).
    LiquidIndicatorItem &Add(const Look &look, int slot)
    {
        auto *item = new LiquidIndicatorItem(window_.contentItem());
        item->setSignNumber(look.digits);
        item->setIndicatorWidth(look.width);
        item->setIndicatorHeight(look.height);
        if (look.backTransparent)
            item->setTransparentMode(LiquidIndicatorItem::BackTransparent);
        item->setPosition(QPointF(4 + (slot % 4) * 220, 4 + (slot / 4) * 75));
        displays_.resize(std::max<std::size_t>(displays_.size(), std::size_t(slot) + 1));
        displays_[std::size_t(slot)].reset(item);
        return *item;
    }
    void Remove(int slot) { displays_[std::size_t(slot)].reset(); }

    void SetTexts(int round)
    {
        for (std::size_t k = 0; k < displays_.size(); ++k)
            if (displays_[k])
                displays_[k]->setText(QString::number(round * 7919 + int(k) * 131));
    }

    // The first display whose pixels on the screen are not its frame's,
    // where the frame shows on the screen (the magenta behind a transparent
    // display's clip is the window's colour).
    QString FirstWrongDisplay()
    {
        // In device pixels, as the frames are (QT_SCALE_FACTOR sets the ratio).
        const QImage screen = window_.grabWindow().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const qreal ratio = window_.effectiveDevicePixelRatio();
        for (std::size_t k = 0; k < displays_.size(); ++k) {
            LiquidIndicatorItem *item = displays_[k].get();
            if (!item)
                continue;
            const QImage shown = item->shownFrame().convertToFormat(QImage::Format_ARGB32_Premultiplied);
            const QPoint at = ((item->position() + item->frameRect().topLeft()) * ratio).toPoint();
            for (int y = 0; y < shown.height(); ++y)
                for (int x = 0; x < shown.width(); ++x) {
                    const QRgb frame = shown.pixel(x, y);
                    const QRgb expected = qAlpha(frame) == 255 ? frame : kBehind.rgb();
                    if (!screen.rect().contains(at + QPoint(x, y)))
                        continue;
                    if (screen.pixel(at + QPoint(x, y)) != expected)
                        return QStringLiteral("display %1, pixel (%2, %3): #%4, expected #%5")
                            .arg(k)
                            .arg(x)
                            .arg(y)
                            .arg(screen.pixel(at + QPoint(x, y)) & 0xFFFFFFu, 6, 16, QLatin1Char('0'))
                            .arg(expected & 0xFFFFFFu, 6, 16, QLatin1Char('0'));
                }
        }
        return {};
    }

    QQuickWindow &window() { return window_; }

private:
    QQuickWindow window_;
    std::vector<std::unique_ptr<LiquidIndicatorItem>> displays_;
};

constexpr Look kLooks[] = {
    {8, 200, 30},
    {4, 120, 60},
    {6, 150, 40, true},
    {3, 90, 25},
};

} // namespace

class TestQuickPages : public QObject
{
    Q_OBJECT
private slots:
    void displaysComeAndGo();
    void sceneGraphMadeAgain();
    void pictureTooLargeForAPage();
};

// 32 displays of four looks (one with alpha, on pages of its own); then
// every third goes, and displays of another look take their slots; then
// some grow. Each step with new texts, checked on the screen.
void TestQuickPages::displaysComeAndGo()
{
    Dashboard dashboard;
    for (int slot = 0; slot < 32; ++slot)
        dashboard.Add(kLooks[slot % 4], slot);
    for (int round = 0; round < 3; ++round) {
        dashboard.SetTexts(round);
        QVERIFY2(dashboard.FirstWrongDisplay().isEmpty(), qPrintable(dashboard.FirstWrongDisplay()));
    }
    for (int slot = 0; slot < 32; slot += 3)
        dashboard.Remove(slot);
    dashboard.SetTexts(3);
    QVERIFY2(dashboard.FirstWrongDisplay().isEmpty(), qPrintable(dashboard.FirstWrongDisplay()));
    for (int slot = 0; slot < 32; slot += 3)
        dashboard.Add(kLooks[(slot + 1) % 4], slot);
    dashboard.SetTexts(4);
    QVERIFY2(dashboard.FirstWrongDisplay().isEmpty(), qPrintable(dashboard.FirstWrongDisplay()));
    for (int slot = 1; slot < 32; slot += 5)
        dashboard.Add({5, 210, 68}, slot);
    for (int round = 5; round < 8; ++round) {
        dashboard.SetTexts(round);
        QVERIFY2(dashboard.FirstWrongDisplay().isEmpty(), qPrintable(dashboard.FirstWrongDisplay()));
    }
}

// A window hidden without keeping its scene graph loses its textures; shown
// again, the displays make them anew. Twice: the second time the textures
// made after the first must go too.
void TestQuickPages::sceneGraphMadeAgain()
{
    Dashboard dashboard;
    for (int slot = 0; slot < 8; ++slot)
        dashboard.Add(kLooks[slot % 4], slot);
    dashboard.SetTexts(1);
    QVERIFY2(dashboard.FirstWrongDisplay().isEmpty(), qPrintable(dashboard.FirstWrongDisplay()));
    dashboard.window().setPersistentSceneGraph(false);
    dashboard.window().setPersistentGraphics(false);
    for (int round = 2; round < 4; ++round) {
        dashboard.window().hide();
        dashboard.window().releaseResources();
        QCoreApplication::processEvents();
        dashboard.window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&dashboard.window()));
        dashboard.SetTexts(round);
        QVERIFY2(dashboard.FirstWrongDisplay().isEmpty(), qPrintable(dashboard.FirstWrongDisplay()));
    }
}

// A display larger than a page (2048 pixels) shows on Qt Quick's own
// textures beside displays on pages.
void TestQuickPages::pictureTooLargeForAPage()
{
    Dashboard dashboard;
    dashboard.Add(kLooks[0], 0);
    LiquidIndicatorItem &wide = dashboard.Add({30, 2100, 40}, 4);
    wide.setX(-1300); // its right end on the screen
    dashboard.Add(kLooks[1], 8);
    for (int round = 0; round < 2; ++round) {
        dashboard.SetTexts(round);
        QVERIFY2(dashboard.FirstWrongDisplay().isEmpty(), qPrintable(dashboard.FirstWrongDisplay()));
    }
}

QTEST_MAIN(TestQuickPages)
#include "tst_quickpages.moc"
