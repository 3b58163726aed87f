// The floor of the footprint benchmark: about the least a Qt Widgets window
// of the timer's size costs, with four buttons and a 200 ms timer that does
// nothing.

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("footprint floor"));
    window.setFixedSize(248, 120);
    auto *layout = new QHBoxLayout(&window);
    for (const char *caption : {"+", "-", "Start", "Stop"})
        layout->addWidget(new QPushButton(QString::fromLatin1(caption), &window));
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [] {});
    timer.start(200);
    window.show();
    return application.exec();
}
