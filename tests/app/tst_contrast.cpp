// The windows' glyphs and texts stand out from what they are drawn on, as the
// WCAG contrast minimums ask (3:1 for graphics, 4.5:1 for text), under the
// default light palette and under a dark one: measured on the rendered
// windows, not on the colours the code means to use.

#include "contrast.h"
#include "duvadaliquidindicator.h"
#include "f_infuzo.h"
#include "f_infuzo2.h"
#include "wcag.h"
#include "windowtestmain.h"
#include "zelkdialogs.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

enum class Theme { light, dark };
// Glyph parts: the signal colours on the button's face, the stopwatch's
// black rim on the face, its red hand on its white dial.
enum class Part { redOnFace, greenOnFace, rimOnFace, handOnDial };

QPalette lightPalette; // the application's own, taken before any test changes it

// A dark Fusion palette as desktops set it: light text on dark grey, and a
// link colour of dark themes that falls short of 4.5:1 on the window.
QPalette DarkPalette()
{
    QPalette palette(QColor(0x5A, 0x5A, 0x5D), QColor(0x42, 0x42, 0x45));
    palette.setColor(QPalette::WindowText, Qt::white);
    palette.setColor(QPalette::ButtonText, Qt::white);
    palette.setColor(QPalette::Text, Qt::white);
    palette.setColor(QPalette::Base, QColor(0x2E, 0x2E, 0x30));
    palette.setColor(QPalette::Link, QColor(0x3D, 0xAE, 0xE9));
    return palette;
}

void UseTheme(Theme theme)
{
    QApplication::setPalette(theme == Theme::dark ? DarkPalette() : lightPalette);
}

bool Reddish(QRgb pixel)
{
    return qRed(pixel) - std::max(qGreen(pixel), qBlue(pixel)) >= 32;
}

// The green of a fill, not the tick's dark green outline.
bool GreenFill(QRgb pixel)
{
    return qGreen(pixel) - std::max(qRed(pixel), qBlue(pixel)) >= 32 && (pixel & 0xFFFFFF) != 0x008000;
}

bool Black(QRgb pixel)
{
    return (pixel & 0xFFFFFF) == 0;
}

// The windows under test, made before or after the palette is set.
struct Windows {
    Tfinfuzo timer;
    Tfinfuzo2 alert;

    QPushButton *Button(const QString &name) const
    {
        const QMap<QString, QPushButton *> buttons{{"bbinc", timer.bbinc}, {"bbdec", timer.bbdec},
                                                   {"bbstart", timer.bbstart}, {"bbstop", timer.bbstop},
                                                   {"bbok", alert.bbok}};
        return buttons.value(name);
    }
};

} // namespace

class TestContrast : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void readableColour_data();
    void readableColour();
    void glyphsStandOutFromTheirBackground_data();
    void glyphsStandOutFromTheirBackground();
    void textsStandOutFromTheirBackground_data();
    void textsStandOutFromTheirBackground();
};

void TestContrast::initTestCase()
{
    lightPalette = QApplication::palette();
    QVERIFY(Wcag::Luminance(lightPalette.color(QPalette::Window).rgb()) > 0.5);
}

void TestContrast::cleanup()
{
    UseTheme(Theme::light);
}

void TestContrast::readableColour_data()
{
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<bool>("kept");

    QTest::newRow("red on a light button is kept") << QColor(Qt::red) << QColor(0xEF, 0xEF, 0xEF) << 3.0 << true;
    QTest::newRow("red on a dark button") << QColor(Qt::red) << QColor(0x5A, 0x5A, 0x5D) << 3.0 << false;
    QTest::newRow("green on a light button") << QColor(Qt::green) << QColor(0xEF, 0xEF, 0xEF) << 3.0 << false;
    QTest::newRow("blue link on a dark window") << QColor(Qt::blue) << QColor(0x42, 0x42, 0x45) << 4.5 << false;
    // White reaches only 4.48:1 on this grey: the colour turns dark instead.
    QTest::newRow("light side too short") << QColor(0xA0, 0xA0, 0xFF) << QColor(0x77, 0x77, 0x77) << 4.5 << false;
    QTest::newRow("same colour as background") << QColor(0x80, 0x20, 0x20) << QColor(0x80, 0x20, 0x20) << 3.0 << false;
}

void TestContrast::readableColour()
{
    QFETCH(QColor, colour);
    QFETCH(QColor, background);
    QFETCH(double, ratio);
    QFETCH(bool, kept);

    const QColor readable = ColourReadableOn(colour, background, ratio);
    QVERIFY2(Wcag::Contrast(readable.rgb(), background.rgb()) >= ratio,
             qPrintable(readable.name() + QStringLiteral(" on ") + background.name()));
    QCOMPARE(readable == colour, kept);
    if (colour.hsvSaturation() > 0 && readable.hsvSaturation() > 0) // a mix keeps the hue
        QVERIFY2(std::abs(readable.hsvHue() - colour.hsvHue()) <= 3, qPrintable(readable.name()));
}

void TestContrast::glyphsStandOutFromTheirBackground_data()
{
    QTest::addColumn<Theme>("theme");
    QTest::addColumn<bool>("setAfterWindows");
    QTest::addColumn<QString>("button");
    QTest::addColumn<Part>("part");

    const QPair<const char *, Part> glyphs[] = {
        {"bbinc", Part::greenOnFace}, {"bbdec", Part::redOnFace},   {"bbstart", Part::rimOnFace},
        {"bbstart", Part::handOnDial}, {"bbstop", Part::redOnFace}, {"bbok", Part::greenOnFace},
    };
    const char *const partNames[] = {"red", "green", "rim", "hand"};
    for (const auto &[button, part] : glyphs) {
        const char *partName = partNames[int(part)];
        QTest::addRow("light %s %s", button, partName) << Theme::light << false << button << part;
        QTest::addRow("dark %s %s", button, partName) << Theme::dark << false << button << part;
        // A desktop that turns dark while the program runs.
        QTest::addRow("dark later %s %s", button, partName) << Theme::dark << true << button << part;
    }
}

void TestContrast::glyphsStandOutFromTheirBackground()
{
    QFETCH(Theme, theme);
    QFETCH(bool, setAfterWindows);
    QFETCH(QString, button);
    QFETCH(Part, part);

    if (!setAfterWindows)
        UseTheme(theme);
    Windows windows;
    if (setAfterWindows) {
        UseTheme(theme);
        QCoreApplication::sendPostedEvents(); // the palette reaches the windows
    }
    QPushButton *pushButton = windows.Button(button);
    pushButton->setEnabled(true); // Stop, disabled while idle: disabled images need no contrast
    const QImage image = pushButton->grab().toImage();
    // The face behind each pixel of the glyph: the same button with a clear
    // glyph, which keeps the caption in its place.
    const QIcon glyph = pushButton->icon();
    QPixmap clear(pushButton->iconSize());
    clear.fill(Qt::transparent);
    pushButton->setIcon(QIcon(clear));
    const QImage face = pushButton->grab().toImage();
    pushButton->setIcon(glyph);
    QCOMPARE(face.size(), image.size());

    const std::function<bool(QRgb)> matchers[] = {Reddish, GreenFill, Black, Reddish};
    const std::function<bool(QRgb)> &matches = matchers[int(part)];
    int count = 0;
    double lowest = 21;
    QRgb lowestBehind = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (pixel == face.pixel(x, y) || !matches(pixel)) // the caption, the frame
                continue;
            ++count;
            const QRgb behind = part == Part::handOnDial ? qRgb(255, 255, 255) : face.pixel(x, y);
            if (Wcag::Contrast(pixel, behind) < lowest) {
                lowest = Wcag::Contrast(pixel, behind);
                lowestBehind = behind;
            }
        }
    }
    QVERIFY2(count >= 4, "the glyph part is not in the rendered button");
    QVERIFY2(lowest >= graphicsContrast,
             qPrintable(QStringLiteral("%1:1 against %2").arg(lowest).arg(QColor(lowestBehind).name())));
}

void TestContrast::textsStandOutFromTheirBackground_data()
{
    QTest::addColumn<Theme>("theme");
    QTest::addColumn<QString>("text");

    const char *const texts[] = {"title",      "version",   "description", "attribution", "weblabel",
                                 "weblink",    "emaillabel", "emaillink",  "message",     "display"};
    for (const char *text : texts) {
        QTest::addRow("light %s", text) << Theme::light << text;
        QTest::addRow("dark %s", text) << Theme::dark << text;
    }
}

// The strongest pixel of each text against the colour most of its area has:
// the text's own colour, its edges being blended.
void TestContrast::textsStandOutFromTheirBackground()
{
    QFETCH(Theme, theme);
    QFETCH(QString, text);

    UseTheme(theme);
    QImage image;
    if (text == QLatin1String("message") || text == QLatin1String("display")) {
        Windows windows;
        if (text == QLatin1String("message"))
            image = windows.alert.grab(windows.alert.lmessage->geometry()).toImage();
        else
            image = windows.timer.grab(windows.timer.lcd->geometry().adjusted(4, 4, -4, -4)).toImage();
    } else {
        tfabout box(nullptr);
        const auto *label = box.findChild<QLabel *>(text);
        QVERIFY(label);
        image = box.grab(label->geometry()).toImage();
    }
    const QRgb background = Wcag::Background(image);
    const QRgb strongest = Wcag::MostContrasting(image, background);
    const double contrast = Wcag::Contrast(strongest, background);
    QVERIFY2(contrast >= textContrast, qPrintable(QStringLiteral("%1 on %2: %3:1")
                                                      .arg(QColor(strongest).name(), QColor(background).name())
                                                      .arg(contrast)));
}

INFUZO_WINDOW_TEST_MAIN(TestContrast)

#include "tst_contrast.moc"
