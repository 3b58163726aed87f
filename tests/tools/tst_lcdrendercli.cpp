// lcd-render as a command-line tool: --help, --version, and the picture
// written through a temporary file, so that an older one stays when no new
// one can be made. (A full disk: e2e_lcdrender_fulldisk.)
#include "buildinfo.h"
#include "duvadaliquidindicator.h"
#include "toolrun.h"

#include <QDir>
#include <QImage>
#include <QMetaProperty>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using DUvada::TDUvadaLiquidIndicator;

class TestLcdRenderCli : public QObject
{
    Q_OBJECT
    // A FIFO, and the tool as the user "nobody" runs it (see RunToolWithoutRoot).
    QTemporaryDir fixtures;
    QString toolCopy;

private slots:
    void initTestCase();
    void helpAndVersion_data();
    void helpAndVersion();
    void pictureKeptWhenNoNewOneCanBeMade();
};

void TestLcdRenderCli::initTestCase()
{
    QVERIFY(fixtures.isValid());
    constexpr auto openToAll = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                               QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    QVERIFY(QFile::setPermissions(fixtures.path(), openToAll));
    toolCopy = fixtures.filePath("lcd-render");
    QVERIFY(QFile::copy(QStringLiteral(LCD_RENDER_PATH), toolCopy));
    QVERIFY(QFile::setPermissions(toolCopy, openToAll));
    QVERIFY(::mkfifo(QFile::encodeName(fixtures.filePath("fifo.png")).constData(), 0600) == 0);
}

// A command-line tool answers --help with a usage text that names every
// option and property, and --version with the version; neither acts on a
// command line with a bad argument.
void TestLcdRenderCli::helpAndVersion_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("outParts"); // on stdout, or stderr for a bad argument

    const QStringList usage{"Usage: lcd-render [--json] [--png FILE] [--hover] [Name=Value ...]\n",
                            "  --json ",
                            "  --png FILE ",
                            "  --hover ",
                            "  --version ",
                            "  IndicatorKind: ik7segment | ik5x7matrix | ik9segment\n",
                            "  BackMaterial: image file\n",
                            "\nExit status: "};
    const QStringList version{QStringLiteral("lcd-render %1\n").arg(QLatin1String(Build::versionText))};
    QTest::newRow("--help") << QStringList{"--help"} << 0 << usage;
    QTest::newRow("-h after good arguments") << QStringList{"--json", "SignNumber=3", "-h"} << 0 << usage;
    QTest::newRow("--version") << QStringList{"--version"} << 0 << version;
    QTest::newRow("--help with a bad property") << QStringList{"--help", "Colour=1"} << 2
                                                << QStringList{"lcd-render: Colour=1: unknown property\n"};
    QTest::newRow("--version with a FIFO to write")
        << QStringList{"--version", "--png", fixtures.filePath("fifo.png")} << 2 << QStringList{"fifo.png'"};
    QTest::newRow("an unknown option names the options")
        << QStringList{"--verison"} << 2 << QStringList{"--verison: unknown option; the options are --json"};
}

void TestLcdRenderCli::helpAndVersion()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QStringList, outParts);

    const Run run = RunTool(arguments);
    QCOMPARE(run.exitCode, exitCode);
    const QByteArray &said = exitCode == 0 ? run.out : run.err;
    QVERIFY(exitCode == 0 ? run.err.isEmpty() : run.out.isEmpty());
    if (exitCode != 0)
        QCOMPARE(run.err.count('\n'), 1);
    if (outParts.size() == 1 && outParts[0].endsWith(u'\n') && exitCode == 0)
        QCOMPARE(QString::fromLocal8Bit(said), outParts[0]);
    for (const QString &part : outParts)
        QVERIFY2(said.contains(part.toLocal8Bit()), said.constData());
    // Every property is listed.
    const bool help = exitCode == 0 && (arguments.contains("--help") || arguments.contains("-h"));
    const QMetaObject &meta = TDUvadaLiquidIndicator::staticMetaObject;
    for (int i = meta.propertyOffset(); help && i < meta.propertyCount(); ++i) {
        const QByteArray line = QByteArray("\n  ") + meta.property(i).name() + ": ";
        QVERIFY2(said.contains(line), line.constData());
    }
}

// The new picture replaces an older one only by a rename once it is
// complete: where no file can be made beside it (a folder the user may not
// write, as the user "nobody" when run as root), the older picture stays as
// it was, though the file itself is writable, and one line says why. (A full
// disk: e2e_lcdrender_fulldisk.)
void TestLcdRenderCli::pictureKeptWhenNoNewOneCanBeMade()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath("closed");
    QVERIFY(QDir().mkdir(folder));
    const QString file = folder + "/frame.png";
    QImage older(4, 4, QImage::Format_RGB32);
    older.fill(qRgb(1, 2, 3));
    QVERIFY(older.save(file));
    const QByteArray before = [&] {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    constexpr auto everyone = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup |
                              QFile::ReadOther | QFile::WriteOther;
    QVERIFY(QFile::setPermissions(file, everyone));
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                              QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
    QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                  QFile::ExeGroup | QFile::ExeOther));

    const Run run = RunToolWithoutRoot({"--png", file, "Indicatorstring=42"}, toolCopy);
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    if (run.exitCode == kStillRoot && run.err.isEmpty())
        QSKIP("running as root, and the tool cannot run as another user, for whom permission bits count");
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err.count('\n'), 1);
    QVERIFY2(run.err.startsWith("lcd-render: cannot write " + QFile::encodeName(file) + ": "), run.err.constData());
    QFile after(file);
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), before);
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
             QStringList{"frame.png"});
}

QTEST_GUILESS_MAIN(TestLcdRenderCli)
#include "tst_lcdrendercli.moc"
