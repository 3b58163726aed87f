// The key of a frame (FrameKey) holds every property of the table but the
// text: a new text may take the fast path only while nothing else that the
// frame was built from has changed. A property added to the table is part of
// the key by itself; this checks each row, the hover, the size and the
// palette.
#include "indicatorframe.h"

#include <QGuiApplication>
#include <QTest>

using namespace DUvada;

namespace {

class FixedHost : public IndicatorFrame::Host
{
public:
    QSize FrameSize() const override { return size; }
    QPalette FramePalette() const override { return palette; }
    QSize size{172, 36};
    QPalette palette;
};

// Another value of the same type.
std::int32_t Other(std::int32_t value)
{
    return value == 1 ? 2 : 1;
}
template <typename Enum> std::enable_if_t<std::is_enum_v<Enum>, Enum> Other(Enum value)
{
    return static_cast<Enum>(value == Enum{} ? 1 : 0);
}
TColor Other(TColor value)
{
    return TColor(value.value() ^ 1u);
}
QImage Other(const QImage &)
{
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Qt::green);
    return image;
}
QByteArray Other(const QByteArray &value)
{
    return value + "8";
}

} // namespace

class TestFrameKey : public QObject
{
    Q_OBJECT
private slots:
    void everyRowButTheTextIsInTheKey()
    {
        FixedHost host;
        IndicatorFrame frame(host);
        const FrameKey key = frame.KeyOf();
        QVERIFY(frame.KeyHolds(key));
#define DUVADA_CHANGE_ROW(field, qt, Type, init, check, effects)                                 \
    {                                                                                            \
        const Type was = frame.fields.field;                                                     \
        frame.fields.field = Other(was);                                                         \
        QVERIFY2(frame.KeyHolds(key) == (((effects)&kText) != 0), #field);                       \
        frame.fields.field = was;                                                                \
        QVERIFY2(frame.KeyHolds(key), #field);                                                   \
    }
        DUVADA_INDICATOR_PROPERTIES(DUVADA_CHANGE_ROW)
#undef DUVADA_CHANGE_ROW
    }

    void hoverSizeAndPaletteAreInTheKey()
    {
        FixedHost host;
        IndicatorFrame frame(host);
        frame.fields.BackColor = clBtnFace; // a system colour: the palette counts
        const FrameKey key = frame.KeyOf();
        frame.hovered = true;
        QVERIFY(!frame.KeyHolds(key));
        frame.hovered = false;
        host.size = QSize(173, 36);
        QVERIFY(!frame.KeyHolds(key));
        host.size = QSize(172, 36);
        QVERIFY(frame.KeyHolds(key));
        host.palette.setColor(QPalette::Button, Qt::red);
        QVERIFY(!frame.KeyHolds(key));
        // Without a system colour among the colours, the palette does not count.
        frame.fields.BackColor = TColor(0x0000FF);
        QVERIFY(frame.KeyOf().paletteKey == 0);
    }
};

QTEST_MAIN(TestFrameKey)
#include "tst_framekey.moc"
