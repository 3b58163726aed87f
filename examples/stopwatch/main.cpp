// A stopwatch: the running time on a large display, the last lap on a smaller
// one below, and Start/Stop and Lap/Reset buttons, all in layouts.
#include <duvadaliquidindicator.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// mm:ss.t of a time in milliseconds.
QByteArray Shown(qint64 ms)
{
    // Tenths are cut, not rounded, so the display never runs ahead: 83,456 ms gives 834 tenths,
    // shown as 01:23.4.
    const qint64 tenths = ms / 100;
    // Minutes wrap at 100, so 6,000,000 ms shows 00:00.0 again and the text keeps the seven
    // characters set as sign number below.
    return QByteArray::number(tenths / 600 % 100).rightJustified(2, '0') + ':' +
           QByteArray::number(tenths / 10 % 60).rightJustified(2, '0') + '.' +
           QByteArray::number(tenths % 10);
}

// The display is returned without a parent; the caller must give it one or delete it.
TDUvadaLiquidIndicator *MakeDisplay(int width, int height, DUvada::TIAColorScheme scheme)
{
    auto *display = new TDUvadaLiquidIndicator;
    display->setSignNumber(7);
    display->setIndicatorWidth(width);
    display->setIndicatorHeight(height);
    display->setIndicatorKind(DUvada::ik9segment);
    display->setIndicatorstring(Shown(0));
    display->Loaded();               // every property is set: the display is complete
    display->setColorScheme(scheme); // a loaded display takes the scheme's colours
    return display;
}

class Stopwatch : public QWidget
{
public:
    Stopwatch()
    {
        setWindowTitle("Stopwatch");
        time_->setAccessibleName("Time");
        lap_->setAccessibleName("Last lap");

        auto *buttons = new QHBoxLayout;
        buttons->addWidget(startStop_);
        buttons->addWidget(lapReset_);
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(time_);
        layout->addWidget(lap_, 0, Qt::AlignRight);
        layout->addLayout(buttons);

        // Each tick reads the clock afresh instead of counting ticks, so late or lost timeouts add
        // no error.
        connect(&tick_, &QTimer::timeout, this, [this] { time_->setIndicatorstring(Shown(Elapsed())); });
        connect(startStop_, &QPushButton::clicked, this, &Stopwatch::StartOrStop);
        connect(lapReset_, &QPushButton::clicked, this, &Stopwatch::LapOrReset);
        // Twice per shown tenth; a tick that finds the same text ends at the compare in
        // setIndicatorstring().
        tick_.setInterval(50);
    }

private:
    // Finished runs plus the current one: after a run of 5,000 ms, 2,000 ms into the next gives
    // 7,000. The clock counts only while running.
    qint64 Elapsed() const { return before_ + (running_ ? clock_.elapsed() : 0); }

    void StartOrStop()
    {
        if (running_) {
            // Must come before running_ flips, or Elapsed() would leave out the run now ending.
            before_ = Elapsed();
            tick_.stop();
        } else {
            clock_.start();
            tick_.start();
        }
        running_ = !running_;
        startStop_->setText(running_ ? "Stop" : "Start");
        lapReset_->setText(running_ ? "Lap" : "Reset");
        time_->setIndicatorstring(Shown(Elapsed()));
    }

    void LapOrReset()
    {
        if (running_) {
            lap_->setIndicatorstring(Shown(Elapsed()));
            return;
        }
        // Enough to reset the time: while stopped, Elapsed() is before_ alone.
        before_ = 0;
        time_->setIndicatorstring(Shown(0));
        lap_->setIndicatorstring(Shown(0));
    }

    // Created without a parent; the layouts filled in the constructor hand all four widgets to the
    // Stopwatch, which then deletes them.
    TDUvadaLiquidIndicator *time_ = MakeDisplay(280, 64, DUvada::csBlack);
    TDUvadaLiquidIndicator *lap_ = MakeDisplay(140, 32, DUvada::csSilver);
    QPushButton *startStop_ = new QPushButton("Start");
    QPushButton *lapReset_ = new QPushButton("Reset");
    QElapsedTimer clock_;
    QTimer tick_;
    qint64 before_ = 0;
    bool running_ = false;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Declared after app because widgets need a living QApplication, and so destroyed before it.
    Stopwatch stopwatch;
    stopwatch.show();
    return app.exec();
}
