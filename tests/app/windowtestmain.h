#pragma once
// The main of the suites that build the program's windows. The windows read
// and write the user's settings: they get a folder of the test's own. The
// alert's chime is kept off any real sound server, and its notification off
// any real session bus. The application title is set as the program body
// sets it.

#include "application.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

template <class Test> int RunWindowTest(int argc, char *argv[])
{
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    qputenv("PULSE_SERVER", "unix:/nonexistent/infuzo-test-no-sound");
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/infuzo-test-no-bus");
    QApplication application(argc, argv);
    Platform::SetApplicationTitle(QStringLiteral("Infuzo"));
    Test test;
    return QTest::qExec(&test, argc, argv);
}

#define INFUZO_WINDOW_TEST_MAIN(Test)                                                                        \
    int main(int argc, char *argv[])                                                                         \
    {                                                                                                        \
        return RunWindowTest<Test>(argc, argv);                                                              \
    }
