// libFuzzer target for the display widget: the input is a sequence of
// property writes through the property system, each followed by the rebuild
// it asks for and a paint. Any crash, sanitizer report or hang is a finding.
//
// Input, repeated until it runs out: one byte choosing the property (or, past
// the last property, the mouse entering or leaving), then its value:
//   int             4 bytes, little-endian; IndicatorWidth and IndicatorHeight
//                   are taken modulo 700 so that the frame stays small, and
//                   SignNumber modulo 2048 so that a run under the sanitizers
//                   is not spent laying out tens of thousands of cells (the
//                   benchmarks in bench/bench_hostile.cpp cover those)
//   colour          4 bytes, little-endian
//   enumeration     1 byte, taken as is (values beyond the last are rejected)
//   text            1 length byte, then that many bytes
//   material        1 byte choosing one of a few small built-in images of odd
//                   sizes, or no image
//
// Build (clang only) and run from the repository's root (each command on one line):
//
//   cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang
//         -DCMAKE_BUILD_TYPE=RelWithDebInfo -DINFUZO_FUZZ=ON -DINFUZO_SANITIZE=ON -DINFUZO_BENCH=OFF
//   cmake --build build-fuzz --target fuzz_indicator
//   cp -r tests/fuzz/corpus/indicator build-fuzz/corpus-indicator
//   build-fuzz/tests/fuzz/fuzz_indicator -max_total_time=600 -max_len=512 -timeout=10
//         build-fuzz/corpus-indicator
//
// Without libFuzzer the same function is built into fuzz_indicator_replay,
// which runs the seed corpus as a test.

#include "duvadaliquidindicator.h"

#include <QApplication>
#include <QEnterEvent>
#include <QImage>
#include <QMetaProperty>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

using DUvada::TDUvadaLiquidIndicator;

namespace {

// Limits the widget's sides so that every frame stays small; negative and
// zero values still arrive.
constexpr std::int32_t kSideModulus = 700;
constexpr std::int32_t kCountModulus = 2048;

class Input
{
public:
    Input(const std::uint8_t *data, std::size_t size) : data_(data), size_(size) {}
    bool Empty() const { return next_ >= size_; }
    std::uint8_t Byte() { return next_ < size_ ? data_[next_++] : 0; }
    std::uint32_t Word()
    {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
            value |= std::uint32_t{Byte()} << (8 * i);
        return value;
    }
    QByteArray Bytes()
    {
        const std::size_t length = std::min<std::size_t>(Byte(), size_ - std::min(next_, size_));
        QByteArray bytes(reinterpret_cast<const char *>(data_ + next_), static_cast<qsizetype>(length));
        next_ += length;
        return bytes;
    }

private:
    const std::uint8_t *data_;
    std::size_t size_;
    std::size_t next_ = 0;
};

QImage Pattern(int width, int height, QImage::Format format)
{
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgba(x * 37 % 256, y * 59 % 256, (x + y) * 13 % 256, (x * y) % 256));
    return image.convertToFormat(format);
}

const std::array<QImage, 7> &Materials()
{
    static const std::array<QImage, 7> materials{
        QImage(),
        Pattern(1, 1, QImage::Format_RGB32),
        Pattern(3, 7, QImage::Format_ARGB32),
        Pattern(17, 5, QImage::Format_RGB888),
        Pattern(64, 1, QImage::Format_Indexed8),
        Pattern(1, 61, QImage::Format_ARGB32_Premultiplied),
        Pattern(29, 31, QImage::Format_Grayscale8),
    };
    return materials;
}

struct Widgets {
    QWidget parent;
    TDUvadaLiquidIndicator *lcd = new TDUvadaLiquidIndicator(&parent);
};

QVariant ValueFor(const QMetaProperty &property, Input &input)
{
    if (property.isEnumType())
        return QVariant(int{input.Byte()});
    switch (property.metaType().id()) {
    case QMetaType::Int: {
        const auto value = static_cast<std::int32_t>(input.Word());
        const QByteArray name(property.name());
        if (name == "IndicatorWidth" || name == "IndicatorHeight")
            return QVariant(value % kSideModulus);
        if (name == "SignNumber")
            return QVariant(value % kCountModulus);
        return QVariant(value);
    }
    case QMetaType::QColor:
        return QVariant(QColor::fromRgba(input.Word()));
    case QMetaType::QByteArray:
        return QVariant(input.Bytes());
    case QMetaType::QPixmap:
        return QVariant(Materials()[input.Byte() % Materials().size()]);
    default:
        return QVariant();
    }
}

void Hover(TDUvadaLiquidIndicator &lcd, bool enter)
{
    if (enter) {
        QEnterEvent event(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QCoreApplication::sendEvent(&lcd, &event);
    } else {
        QEvent event(QEvent::Leave);
        QCoreApplication::sendEvent(&lcd, &event);
    }
}

void RebuildAndPaint(TDUvadaLiquidIndicator &lcd)
{
    QCoreApplication::sendPostedEvents(&lcd);
    QImage canvas(lcd.size(), QImage::Format_ARGB32_Premultiplied);
    if (canvas.isNull())
        return;
    canvas.fill(Qt::transparent);
    lcd.render(&canvas);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int qtArgc = 1;
    static char *qtArgv[] = {(*argv)[0], nullptr};
    (void)argc;
    new QApplication(qtArgc, qtArgv); // lives as long as the process
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QMetaObject &meta = TDUvadaLiquidIndicator::staticMetaObject;
    const int first = meta.propertyOffset();
    const int count = meta.propertyCount() - first;
    Widgets widgets;
    widgets.lcd->Loaded();
    Input input(data, size);
    while (!input.Empty()) {
        const int choice = input.Byte() % (count + 2);
        if (choice >= count) {
            Hover(*widgets.lcd, choice == count);
        } else {
            const QMetaProperty property = meta.property(first + choice);
            property.write(widgets.lcd, ValueFor(property, input));
        }
        RebuildAndPaint(*widgets.lcd);
    }
    return 0;
}
