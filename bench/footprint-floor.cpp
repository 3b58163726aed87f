// The floor of the footprint benchmark: about the least a Qt Widgets window
// of the timer's size costs, with four buttons and a 200 ms timer that does
// nothing. With an interval as its argument ("1000"), the timer takes that
// interval, precisely: the least a window that wakes once a second costs.

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <cstdlib>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const int interval = argc > 1 ? std::atoi(argv[1]) : 200;
    QWidget window;
    window.setWindowTitle(QStringLiteral("footprint floor"));
    window.setFixedSize(248, 120);
    auto *layout = new QHBoxLayout(&window);
    for (const char *caption : {"+", "-", "Start", "Stop"})
        layout->addWidget(new QPushButton(QString::fromLatin1(caption), &window));
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [] {});
    if (argc > 1)
        timer.setTimerType(Qt::PreciseTimer);
    timer.start(interval > 0 ? interval : 200);
    window.show();
    return application.exec();
}
