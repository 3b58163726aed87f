// The termination signals reach the program as one Qt signal on its own
// thread, a signal ignored by whoever started the program stays ignored, and
// the handlers in place before come back afterwards. Qt's request to quit
// (what the session's end comes as) is one request to end, which the program
// answers by ending rather than by closing its windows. The session
// manager's request to save, as a logout begins, is a request to save only.

#include "sessionend.h"

#include <QGuiApplication>
#include <QSessionManager>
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
    void quitRequestsTheEnd();
    void commitDataRequestSavesAndGoesOn();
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

void TestSessionEnd::quitRequestsTheEnd()
{
    QObject other;
    QEvent toOther(QEvent::Quit);
    {
        Platform::SessionEnd sessionEnd;
        QSignalSpy requests(&sessionEnd, &Platform::SessionEnd::endRequested);
        QCoreApplication::postEvent(QCoreApplication::instance(), new QEvent(QEvent::Quit));
        QCoreApplication::sendEvent(&other, &toOther); // not the application's own
        QTRY_COMPARE(requests.count(), 1);
        QCOMPARE(requests.at(0).at(0).toInt(), 0);
    }
}

// The request as Qt's session management delivers it, with the session
// manager object that the application owns.
void TestSessionEnd::commitDataRequestSavesAndGoesOn()
{
    auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    QVERIFY(application);
    auto *manager = application->findChild<QSessionManager *>();
    if (!manager)
        QSKIP("this Qt has no session management");
    Platform::SessionEnd sessionEnd;
    QSignalSpy saves(&sessionEnd, &Platform::SessionEnd::saveRequested);
    QSignalSpy ends(&sessionEnd, &Platform::SessionEnd::endRequested);

    emit application->commitDataRequest(*manager);

    QCOMPARE(saves.count(), 1); // at once: the session manager waits for the answer
    QTest::qWait(50);
    QCOMPARE(ends.count(), 0);
}

QTEST_MAIN(TestSessionEnd)
#include "tst_sessionend.moc"
