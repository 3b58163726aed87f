// The command line read before any window exists: what each argument list
// asks for, the steeping times --time takes and refuses, and the one-line
// errors that name the fault and what is allowed.

#include "commandline.h"

#include <QTest>

Q_DECLARE_METATYPE(CommandLine::Action)

class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void steepingTime_data();
    void steepingTime();
};

namespace {
constexpr std::uint32_t none = 0; // table marker: no steeping time
}

void TestCommandLine::parse_data()
{
    using Action = CommandLine::Action;
    QTest::addColumn<QStringList>("arguments"); // after the program's path
    QTest::addColumn<Action>("action");
    QTest::addColumn<std::uint32_t>("seconds");
    QTest::addColumn<QString>("errorPart"); // a text the error line contains

    QTest::newRow("nothing") << QStringList{} << Action::run << none << "";
    QTest::newRow("--time seconds") << QStringList{"--time", "150"} << Action::run << 150u << "";
    QTest::newRow("--time=m:ss") << QStringList{"--time=2:30"} << Action::run << 150u << "";
    QTest::newRow("-t m:ss") << QStringList{"-t", "0:02"} << Action::run << 2u << "";
    QTest::newRow("-t joined") << QStringList{"-t4:00"} << Action::run << 240u << "";
    QTest::newRow("the last --time counts")
        << QStringList{"-t", "1", "-t", "6:00"} << Action::run << 360u << "";
    QTest::newRow("--help") << QStringList{"--help"} << Action::help << none << "";
    QTest::newRow("-h") << QStringList{"-h"} << Action::help << none << "";
    QTest::newRow("help before a bad time")
        << QStringList{"--time", "0", "--help"} << Action::help << none << "";
    QTest::newRow("--version") << QStringList{"--version"} << Action::version << none << "";
    QTest::newRow("-v") << QStringList{"-v"} << Action::version << none << "";
    QTest::newRow("Qt's own options pass")
        << QStringList{"-platform", "xcb", "--style=fusion", "-reverse", "-t", "90"} << Action::run << 90u
        << "";

    QTest::newRow("--time 0") << QStringList{"--time", "0"} << Action::error << none << "'0'";
    QTest::newRow("--time 0:00") << QStringList{"--time", "0:00"} << Action::error << none << "'0:00'";
    QTest::newRow("--time 100:00") << QStringList{"--time", "100:00"} << Action::error << none << "99:59";
    QTest::newRow("--time 6000 s") << QStringList{"--time", "6000"} << Action::error << none << "99:59";
    QTest::newRow("--time abc") << QStringList{"--time", "abc"} << Action::error << none << "'abc'";
    QTest::newRow("--time 1:60") << QStringList{"--time", "1:60"} << Action::error << none << "2:30";
    QTest::newRow("--time without value") << QStringList{"--time"} << Action::error << none << "--time";
    QTest::newRow("unknown long option") << QStringList{"--colour"} << Action::error << none << "colour";
    QTest::newRow("unknown short option") << QStringList{"-x"} << Action::error << none << "'x'";
    QTest::newRow("stray argument") << QStringList{"150"} << Action::error << none << "'150'";
    QTest::newRow("Qt option name as a value is no Qt option")
        << QStringList{"--time", "-style"} << Action::error << none << "'-style'";
    QTest::newRow("after -- nothing is an option")
        << QStringList{"--", "-platform"} << Action::error << none << "'-platform'";
}

void TestCommandLine::parse()
{
    QFETCH(QStringList, arguments);
    QFETCH(CommandLine::Action, action);
    QFETCH(std::uint32_t, seconds);
    QFETCH(QString, errorPart);

    const CommandLine result = ParseCommandLine(QStringList{"infuzo"} + arguments);
    QCOMPARE(result.action, action);
    QCOMPARE(result.steepingTime.value_or(none), seconds);
    if (action == CommandLine::Action::error) {
        QVERIFY2(result.error.contains(errorPart), qPrintable(result.error));
        QVERIFY(!result.error.contains(u'\n'));
        // Every error says what is allowed.
        QVERIFY2(result.error.contains(QLatin1String("--time T")) ||
                     result.error.contains(QLatin1String("99:59")),
                 qPrintable(result.error));
    } else {
        QVERIFY(result.error.isEmpty());
    }
}

void TestCommandLine::steepingTime_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::uint32_t>("seconds"); // 0: refused

    QTest::newRow("shortest") << "1" << 1u;
    QTest::newRow("longest as seconds") << "5999" << 5999u;
    QTest::newRow("leading zeros") << "0150" << 150u;
    QTest::newRow("m:ss") << "2:30" << 150u;
    QTest::newRow("mm:ss") << "12:05" << 725u;
    QTest::newRow("shortest as m:ss") << "0:01" << 1u;
    QTest::newRow("longest as m:ss") << "99:59" << 5999u;

    QTest::newRow("empty") << "" << 0u;
    QTest::newRow("zero") << "0" << 0u;
    QTest::newRow("beyond 99:59") << "6000" << 0u;
    QTest::newRow("three-digit minutes") << "100:00" << 0u;
    QTest::newRow("60 seconds") << "1:60" << 0u;
    QTest::newRow("one-digit seconds") << "1:5" << 0u;
    QTest::newRow("no minutes") << ":30" << 0u;
    QTest::newRow("no seconds") << "2:" << 0u;
    QTest::newRow("hours") << "1:00:00" << 0u;
    QTest::newRow("sign") << "+150" << 0u;
    QTest::newRow("negative") << "-1" << 0u;
    QTest::newRow("blank around") << " 150" << 0u;
    QTest::newRow("fraction") << "1.5" << 0u;
    QTest::newRow("letters") << "abc" << 0u;
    QTest::newRow("non-ASCII digits") << QString::fromUtf8("١٥٠") << 0u;
    QTest::newRow("would wrap 32 bits") << "4294967446" << 0u; // 2^32 + 150
    QTest::newRow("long digit run") << QString(40, u'9') << 0u;
}

void TestCommandLine::steepingTime()
{
    QFETCH(QString, text);
    QFETCH(std::uint32_t, seconds);

    QCOMPARE(ParseSteepingTime(text).value_or(0), seconds);
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
