#include "formlook.h"

#include "contrast.h"

#include <QAbstractButton>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QRegularExpression>
#include <QScreen>
#include <QStringList>
#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <vector>

QFont DialogFont(int pixelHeight, bool bold)
{
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                      QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")});
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

QFont ArialFont(int pixelHeight)
{
    QFont font;
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("Nimbus Sans"), QStringLiteral("Helvetica"),
                      QStringLiteral("Sans Serif")});
    font.setPixelSize(pixelHeight);
    return font;
}

namespace {

// The glyphs' colours that tell what a button does and are drawn straight on
// the button's face: the step buttons' green and red, the stop sign's red and
// the tick's green. Outlines, the dial and the grey of disabled images keep
// their colours.
constexpr QRgb signalColours[] = {0xFFFF0000, 0xFF00FF00, 0xFF20C020};

// Styles draw the face in shades of the palette's colour: Fusion lightens a
// dark button by up to a third for its gradient, a light one only a little.
// The shade that comes closest to the signal colour.
QColor HardestShadeOf(const QColor &face, const QColor &signal)
{
    return RelativeLuminance(signal) > RelativeLuminance(face) ? face.lighter(135) : face.darker(110);
}

QImage WithSignalsReadableOn(QImage image, const QColor &face)
{
    image.convertTo(QImage::Format_ARGB32);
    for (const QRgb signal : signalColours) {
        const QColor hardest = HardestShadeOf(face, QColor(signal));
        const QRgb readable = ColourReadableOn(QColor(signal), hardest, graphicsContrast).rgba();
        if (readable == signal)
            continue;
        for (int y = 0; y < image.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            std::replace(line, line + image.width(), signal, readable);
        }
    }
    return image;
}

struct GlyphDrawing {
    QString file;
    qreal ratio;
};

// The glyph's own file at ratio 1, then its <name>@<ratio>x.png drawings.
std::vector<GlyphDrawing> DrawingsOf(const QString &resource)
{
    std::vector<GlyphDrawing> drawings{{resource, 1.0}};
    const QFileInfo glyph(resource);
    const QRegularExpression scaled(QStringLiteral("^%1@(\\d+(?:\\.\\d+)?)x\\.png$")
                                        .arg(QRegularExpression::escape(glyph.completeBaseName())));
    const QDir folder = glyph.dir();
    for (const QString &name : folder.entryList(QDir::Files)) {
        const QRegularExpressionMatch match = scaled.match(name);
        if (match.hasMatch())
            drawings.push_back({folder.filePath(name), match.captured(1).toDouble()});
    }
    return drawings;
}

void AddDrawing(QIcon &icon, const GlyphDrawing &drawing, bool twoImages, const QColor &face)
{
    QImage image(drawing.file);
    if (image.isNull())
        return;
    if (face.isValid())
        image = WithSignalsReadableOn(std::move(image), face);
    const auto pixmapOf = [&drawing](const QImage &part) {
        QPixmap pixmap = QPixmap::fromImage(part);
        pixmap.setDevicePixelRatio(drawing.ratio);
        return pixmap;
    };
    if (!twoImages) {
        icon.addPixmap(pixmapOf(image));
        return;
    }
    const int width = image.width() / 2;
    icon.addPixmap(pixmapOf(image.copy(0, 0, width, image.height())), QIcon::Normal);
    icon.addPixmap(pixmapOf(image.copy(width, 0, width, image.height())), QIcon::Disabled);
}

// Gives the button its glyph again when its palette changes: a new desktop
// theme, or a palette set on the window.
class GlyphFollowsPalette : public QObject
{
public:
    GlyphFollowsPalette(QAbstractButton *button, const QString &resource, bool twoImages)
        : QObject(button), resource(resource), twoImages(twoImages)
    {
        button->installEventFilter(this);
        Update(button);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::PaletteChange)
            Update(static_cast<QAbstractButton *>(watched));
        return false;
    }

private:
    void Update(QAbstractButton *button) const
    {
        button->setIcon(GlyphIcon(resource, twoImages, button->palette().color(QPalette::Button)));
    }

    QString resource;
    bool twoImages;
};

} // namespace

QIcon GlyphIcon(const QString &resource, bool twoImages, const QColor &face)
{
    QIcon icon;
    for (const GlyphDrawing &drawing : DrawingsOf(resource))
        AddDrawing(icon, drawing, twoImages, face);
    return icon;
}

void SetButtonGlyph(QAbstractButton *button, const QString &resource, bool twoImages, bool signalsOnFace)
{
    if (signalsOnFace)
        new GlyphFollowsPalette(button, resource, twoImages);
    else
        button->setIcon(GlyphIcon(resource, twoImages));
    // The size at ratio 1, which the smallest of the icon's sizes is.
    button->setIconSize(button->icon().availableSizes().value(0));
}

void CentreOnDesktop(QWidget *window)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    window->setGeometry(
        QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window->size(), screen->availableGeometry()));
}
