// render-widget: the C++ DUvada::LiquidIndicator given Qt-named properties,
// its picture written as PNG: the reference of the Python module's pixels.
//
//   render-widget <out.png> [name=value ...]
//
// Values: an enumeration's key (Plasma), an integer, #rrggbb for a colour,
// the path of an image file for a material, anything else as text. Each is
// written through the property system in the order given; the widget then
// takes its size hint and is grabbed as the Python test grabs its own.
#include <LiquidIndicator>

#include <QApplication>
#include <QColor>
#include <QMetaProperty>
#include <QPixmap>

#include <cstdio>

namespace {

QVariant ValueFor(const QMetaProperty &property, const QString &text)
{
    if (property.isEnumType())
        return property.enumerator().keyToValue(text.toLatin1().constData());
    switch (property.metaType().id()) {
    case QMetaType::Int:
        return text.toInt();
    case QMetaType::QColor:
        return QColor(text);
    case QMetaType::QPixmap:
        return QPixmap(text);
    default:
        return text;
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: render-widget <out.png> [name=value ...]\n");
        return 2;
    }
    DUvada::LiquidIndicator widget;
    const QMetaObject &meta = DUvada::LiquidIndicator::staticMetaObject;
    for (int i = 2; i < argc; ++i) {
        const QString write = QString::fromLocal8Bit(argv[i]);
        const qsizetype equals = write.indexOf(QLatin1Char('='));
        const int index = meta.indexOfProperty(write.left(equals).toLatin1().constData());
        if (equals < 0 || index < 0) {
            std::fprintf(stderr, "render-widget: not a property write: %s\n", argv[i]);
            return 2;
        }
        const QMetaProperty property = meta.property(index);
        if (!property.write(&widget, ValueFor(property, write.mid(equals + 1)))) {
            std::fprintf(stderr, "render-widget: cannot write %s\n", argv[i]);
            return 2;
        }
    }
    widget.resize(widget.sizeHint());
    return widget.grab().save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}
