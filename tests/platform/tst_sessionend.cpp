// The termination signals reach the program as one Qt signal on its own
// thread, a signal ignored by whoever started the program stays ignored, and
// the handlers in place before come back afterwards.

#include "sessionend.h"

#include <QSignalSpy>
#include <QtTest>

#include <csignal>

class TestSessionEnd : public QObject
{
    Q_OBJECT

private slots:
    void signalsRequestTheEnd_data();
    void signalsRequestTheEnd();
    void ignoredSignalStaysIgnored();
};

void TestSessionEnd::signalsRequestTheEnd_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGINT") << SIGINT;
    QTest::newRow("SIGHUP") << SIGHUP;
}

void TestSessionEnd::signalsRequestTheEnd()
{
    QFETCH(int, signalNumber);
    const auto before = std::signal(signalNumber, SIG_DFL);
    {
        Platform::SessionEnd sessionEnd;
        QSignalSpy requests(&sessionEnd, &Platform::SessionEnd::endRequested);
        std::raise(signalNumber);
        std::raise(signalNumber);
        QCOMPARE(requests.count(), 0); // nothing runs inside the handler
        QTRY_COMPARE(requests.count(), 2);
        QCOMPARE(requests.at(0).at(0).toInt(), signalNumber);
    }
    QVERIFY(std::signal(signalNumber, before) == SIG_DFL);
}

void TestSessionEnd::ignoredSignalStaysIgnored()
{
    const auto before = std::signal(SIGHUP, SIG_IGN);
    {
        Platform::SessionEnd sessionEnd;
        QSignalSpy requests(&sessionEnd, &Platform::SessionEnd::endRequested);
        std::raise(SIGHUP);
        std::raise(SIGTERM);
        QTRY_COMPARE(requests.count(), 1);
        QCOMPARE(requests.at(0).at(0).toInt(), SIGTERM);
    }
    QVERIFY(std::signal(SIGHUP, before) == SIG_IGN);
}

QTEST_GUILESS_MAIN(TestSessionEnd)
#include "tst_sessionend.moc"
