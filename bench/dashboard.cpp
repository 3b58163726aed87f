// A dashboard of 100 eight-digit displays in one window, each given a new
// number 20 times a second: 2000 new texts a second, most of them changing a
// digit or two, as counters and stopwatches do. Run under bench/dashboard,
// which compares the process CPU of the segment display with QLCDNumber's.
//
// usage: dashboard (indicator | qlcdnumber | floor) [SETTLE_S [WINDOW_S]]
//
// "floor" is a widget that only copies the changed digits' rectangle from a
// picture made once: what Qt's repaint costs for any display.
//
// After SETTLE_S seconds (default 3) the program measures its own CPU time,
// all threads, for WINDOW_S seconds (default 20), prints one line
// "<kind> cpu_ms=<ms> updates=<n> us_per_update=<us> percent_of_core=<p>
// in_setters_us=<us>" and quits. in_setters_us is the part of a new text
// spent in the display's setter, before Qt paints and shows the change.
#include "copiedpicture.h"
#include "dashboardload.h"
#include "duvadaliquidindicator.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QLCDNumber>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

using DUvada::TDUvadaLiquidIndicator;

namespace {

using namespace Dashboard;

using Setter = std::function<void(int, const QByteArray &)>;

// The least a widget can do for a new text: repaint the rectangle of the
// digits that changed by copying it from a picture made once. No display
// costs less in Qt; the difference to it is what drawing digits costs.
class FloorDisplay : public CopiedPicture
{
public:
    using CopiedPicture::CopiedPicture;

    void SetText(const QByteArray &text)
    {
        int first = kDigits;
        int last = -1;
        for (int i = 0; i < kDigits && i < text.size(); ++i) {
            if (i < text_.size() && text_[i] == text[i])
                continue;
            first = std::min(first, i);
            last = i;
        }
        text_ = text;
        if (last >= first)
            update(first * width() / kDigits, 0, (last - first + 1) * width() / kDigits, height());
    }

private:
    QByteArray text_;
};

// The segment display as the dashboard shows it. Its size is every kind's,
// so that all of them repaint as many pixels.
void SetUpIndicator(TDUvadaLiquidIndicator &lcd)
{
    lcd.setSignNumber(kDigits);
    lcd.setIndicatorWidth(kDisplayWidth);
    lcd.setIndicatorHeight(kDisplayHeight);
}

QSize DisplaySize()
{
    TDUvadaLiquidIndicator sizer;
    SetUpIndicator(sizer);
    return sizer.sizeHint();
}

// Fills the grid with kDisplays widgets that `make` creates, each showing its
// first number; the setter gives display k a new text through `show`.
template <typename Widget, typename Make, typename Show>
Setter MakeGrid(QWidget &window, QGridLayout &grid, Make make, Show show)
{
    const QSize size = DisplaySize();
    std::vector<Widget *> displays;
    for (int k = 0; k < kDisplays; ++k) {
        Widget *display = make(size, &window);
        display->setFixedSize(size);
        show(*display, NumberAt(k, 0));
        grid.addWidget(display, k / kColumns, k % kColumns);
        displays.push_back(display);
    }
    return [displays, show](int k, const QByteArray &text) { show(*displays[std::size_t(k)], text); };
}

Setter MakeIndicators(QWidget &window, QGridLayout &grid)
{
    return MakeGrid<TDUvadaLiquidIndicator>(
        window, grid,
        [](const QSize &, QWidget *parent) {
            auto *lcd = new TDUvadaLiquidIndicator(parent);
            SetUpIndicator(*lcd);
            return lcd;
        },
        [](TDUvadaLiquidIndicator &lcd, const QByteArray &text) { lcd.setIndicatorstring(text); });
}

Setter MakeQLcdNumbers(QWidget &window, QGridLayout &grid)
{
    return MakeGrid<QLCDNumber>(
        window, grid, [](const QSize &, QWidget *parent) { return new QLCDNumber(kDigits, parent); },
        [](QLCDNumber &lcd, const QByteArray &text) { lcd.display(QString::fromLatin1(text)); });
}

Setter MakeFloor(QWidget &window, QGridLayout &grid)
{
    return MakeGrid<FloorDisplay>(
        window, grid, [](const QSize &size, QWidget *parent) { return new FloorDisplay(size, parent); },
        [](FloorDisplay &floor, const QByteArray &text) { floor.SetText(text); });
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const char *kind = argc > 1 ? argv[1] : "";
    const auto make = std::strcmp(kind, "indicator") == 0    ? MakeIndicators
                      : std::strcmp(kind, "qlcdnumber") == 0 ? MakeQLcdNumbers
                      : std::strcmp(kind, "floor") == 0      ? MakeFloor
                                                             : nullptr;
    if (!make) {
        std::fprintf(stderr, "usage: dashboard (indicator | qlcdnumber | floor) [SETTLE_S [WINDOW_S]]\n");
        return 2;
    }
    const int settleMs = (argc > 2 ? std::atoi(argv[2]) : 3) * 1000;
    const int windowMs = (argc > 3 ? std::atoi(argv[3]) : 20) * 1000;

    QWidget window;
    window.setWindowTitle(QStringLiteral("dashboard"));
    auto *grid = new QGridLayout(&window);
    grid->setSpacing(2);
    const Setter set = make(window, *grid);
    window.show();

    return RunLoad(kind, set, settleMs, windowMs);
}
