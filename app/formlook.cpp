#include "formlook.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QStringList>
#include <QStyle>
#include <QWidget>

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

QIcon GlyphIcon(const QString &resource, bool twoImages)
{
    const QPixmap glyph(resource);
    if (!twoImages)
        return QIcon(glyph);
    const int width = glyph.width() / 2;
    QIcon icon;
    icon.addPixmap(glyph.copy(0, 0, width, glyph.height()), QIcon::Normal);
    icon.addPixmap(glyph.copy(width, 0, width, glyph.height()), QIcon::Disabled);
    return icon;
}

void CentreOnDesktop(QWidget *window)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    window->setGeometry(
        QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window->size(), screen->availableGeometry()));
}
