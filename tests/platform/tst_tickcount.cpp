// The tick counter against the blocking wait.

#include "tickcount.h"

#include <QTest>

// Takes the tick count on both sides of a 30 ms blocking wait and bounds the difference.
class TestTickCount : public QObject
{
    Q_OBJECT

private slots:
    void sleepAdvancesTheTickCounter();
};

void TestTickCount::sleepAdvancesTheTickCounter()
{
    const std::uint32_t before = Platform::GetTickCount();
    Platform::Sleep(30);
    const std::uint32_t elapsed = Platform::GetTickCount() - before; // wraps like the counter

    QVERIFY2(elapsed >= 30, qPrintable(QString::number(elapsed)));
    // A count that went back by 1 would wrap to 4294967295, pass the lower bound and fail here.
    QVERIFY2(elapsed < 60000, qPrintable(QString::number(elapsed)));
}

QTEST_GUILESS_MAIN(TestTickCount)
#include "tst_tickcount.moc"
