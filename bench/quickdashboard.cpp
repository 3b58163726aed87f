// The dashboard of bench/dashboard.cpp in Qt Quick: 100 displays of 8 digits
// in one window, each given a new number 20 times a second. Run under
// bench/dashboard, which compares the process CPU of the kinds.
//
// usage: quickdashboard (item | text | floor) [SETTLE_S [WINDOW_S]]
//
// "item" is the display's QML item LiquidIndicator; "text" the same grid of
// QML Text items in a monospace font on a bevelled rectangle, what a QML
// program shows without a segment display. "floor" is an item that only
// switches among ten textures made once for the window (the display's
// frames of ten numbers), chosen by the new number's last digit: what Qt
// Quick itself costs to show a changed picture, so no display item can cost
// less. Each
// new number is written to the item's `text` property through the property
// system, for every kind alike.
//
// After SETTLE_S seconds (default 3) the program measures its own CPU time,
// all threads (the scene graph's render thread too), for WINDOW_S seconds
// (default 20), prints one line "<kind> cpu_ms=<ms> updates=<n>
// us_per_update=<us> percent_of_core=<p> in_setters_us=<us>" and quits.
#include "dashboardload.h"
#include "liquidindicatoritem.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>
#include <QTimer>
#include <QtQml/qqml.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

// Made by qt_add_qml_module: registers the module's types, linked here
// statically rather than loaded as a plugin.
void qml_register_types_DUvada_LiquidIndicator();

namespace {

using namespace Dashboard;

constexpr int kFloorPictures = 10;

// The display's frames of ten numbers, ending in 0 to 9, made on the GUI
// thread before the scene.
std::array<QImage, kFloorPictures> FloorPictures()
{
    std::array<QImage, kFloorPictures> pictures;
    LiquidIndicatorItem frames;
    frames.setSignNumber(kDigits);
    frames.setIndicatorWidth(kDisplayWidth);
    frames.setIndicatorHeight(kDisplayHeight);
    for (int i = 0; i < kFloorPictures; ++i) {
        frames.setText(QStringLiteral("1234567%1").arg(i));
        pictures[std::size_t(i)] = frames.shownFrame();
    }
    return pictures;
}

// The floor's textures, made at the window's first frame and shared by every
// floor item: all of them in the window's texture atlas, as the displays'
// own textures are, so that the scene graph draws the floor items together.
// Gone with the window's scene graph.
class FloorTextures
{
public:
    static std::array<QImage, kFloorPictures> pictures;

    static QSGTexture *Of(QQuickWindow &window, int picture)
    {
        static std::unique_ptr<FloorTextures> made;
        if (!made) {
            made = std::make_unique<FloorTextures>();
            for (std::size_t i = 0; i < pictures.size(); ++i)
                made->textures_[i].reset(
                    window.createTextureFromImage(pictures[i], QQuickWindow::TextureCanUseAtlas));
            // On the render thread, where the textures live.
            QObject::connect(&window, &QQuickWindow::sceneGraphInvalidated, [] { made.reset(); });
        }
        return made->textures_[std::size_t(picture)].get();
    }

private:
    std::array<std::unique_ptr<QSGTexture>, kFloorPictures> textures_;
};

std::array<QImage, kFloorPictures> FloorTextures::pictures;

} // namespace

// The floor: a new number only switches the texture shown.
class FloorItem : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)

public:
    FloorItem() { setFlag(ItemHasContents); }

    QString text() const { return text_; }
    void setText(const QString &text)
    {
        if (text == text_)
            return;
        text_ = text;
        const int picture = text.isEmpty() ? 0 : text.back().digitValue();
        if (picture >= 0 && picture != picture_) {
            picture_ = picture;
            update();
        }
        emit textChanged();
    }

signals:
    void textChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override
    {
        auto *node = static_cast<QSGImageNode *>(old);
        if (!node) {
            node = window()->createImageNode();
            node->setFiltering(QSGTexture::Nearest);
        }
        node->setTexture(FloorTextures::Of(*window(), picture_));
        node->setRect(boundingRect());
        return node;
    }

private:
    QString text_;
    int picture_ = 0;
};

namespace {

// The grid of either kind, as the widget dashboard lays it out.
QByteArray Scene(const char *kind, QSize display)
{
    const QByteArray item = QByteArrayLiteral(R"(
        LiquidIndicator { signNumber: %DIGITS%; indicatorWidth: %W%; indicatorHeight: %H% })");
    // The segment display's default look: silver face and bevel, dark digits.
    const QByteArray text = QByteArrayLiteral(R"(
        Rectangle {
            property alias text: label.text
            width: %W%; height: %H%; color: "#dddddd"; border { color: "#a0a0a0"; width: 2 }
            Text {
                id: label
                anchors.centerIn: parent
                font { family: "DejaVu Sans Mono"; pixelSize: %H% - 8 }
                color: "#363636"
            }
        })");
    QByteArray scene = QByteArrayLiteral(R"(
        import QtQuick
        import DUvada.LiquidIndicator
        import Dashboard
        Window {
            visible: true
            title: "dashboard"
            width: grid.width + 4; height: grid.height + 4
            Grid {
                objectName: "grid"
                id: grid
                x: 2; y: 2
                columns: %COLUMNS%
                spacing: 2
                Repeater { model: %DISPLAYS%; %DELEGATE% }
            }
        })");
    const QByteArray floor = QByteArrayLiteral(R"(
        FloorItem { width: %W%; height: %H% })");
    scene.replace("%DELEGATE%", std::strcmp(kind, "item") == 0    ? item
                                : std::strcmp(kind, "floor") == 0 ? floor
                                                                  : text);
    scene.replace("%COLUMNS%", QByteArray::number(kColumns));
    scene.replace("%DISPLAYS%", QByteArray::number(kDisplays));
    scene.replace("%DIGITS%", QByteArray::number(kDigits));
    scene.replace("%W%", QByteArray::number(display.width()));
    scene.replace("%H%", QByteArray::number(display.height()));
    return scene;
}

// The displays' size, the widget dashboard's: the indicator's size hint.
QSize DisplaySize()
{
    LiquidIndicatorItem sizer;
    sizer.setSignNumber(kDigits);
    sizer.setIndicatorWidth(kDisplayWidth);
    sizer.setIndicatorHeight(kDisplayHeight);
    return QSize(int(sizer.implicitWidth()), int(sizer.implicitHeight()));
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    const char *kind = argc > 1 ? argv[1] : "";
    if (std::strcmp(kind, "item") != 0 && std::strcmp(kind, "text") != 0 && std::strcmp(kind, "floor") != 0) {
        std::fprintf(stderr, "usage: quickdashboard (item | text | floor) [SETTLE_S [WINDOW_S]]\n");
        return 2;
    }
    const int settleMs = (argc > 2 ? std::atoi(argv[2]) : 3) * 1000;
    const int windowMs = (argc > 3 ? std::atoi(argv[3]) : 20) * 1000;

    qml_register_types_DUvada_LiquidIndicator();
    qmlRegisterType<FloorItem>("Dashboard", 1, 0, "FloorItem");
    if (std::strcmp(kind, "floor") == 0)
        FloorTextures::pictures = FloorPictures();
    QQmlApplicationEngine engine;
    engine.loadData(Scene(kind, DisplaySize()));
    if (engine.rootObjects().isEmpty())
        return 1;
    auto *grid = engine.rootObjects().front()->findChild<QQuickItem *>(QStringLiteral("grid"));
    std::vector<QQuickItem *> displays;
    for (QQuickItem *child : grid->childItems())
        if (child->metaObject()->indexOfProperty("text") >= 0)
            displays.push_back(child);
    if (displays.size() != std::size_t(kDisplays)) {
        std::fprintf(stderr, "quickdashboard: %zu displays made, not %d\n", displays.size(), kDisplays);
        return 1;
    }
    const auto set = [&displays](int k, const QByteArray &text) {
        displays[std::size_t(k)]->setProperty("text", QString::fromLatin1(text));
    };
    for (int k = 0; k < kDisplays; ++k)
        set(k, NumberAt(k, 0));

    return RunLoad(kind, set, settleMs, windowMs);
}

#include "quickdashboard.moc"
