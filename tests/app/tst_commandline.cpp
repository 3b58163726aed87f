// The command line read before any window exists: what each argument list
// asks for, the steeping times --time takes and refuses, Qt's own options
// taken out of it, and the one-line errors that name the fault and what is
// allowed. Style sheets are files of a fixture; the platforms are a fixed list.

#include "commandline.h"

#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

// Drives ParseCommandLine, ParseSteepingTime and ParseVisualId with tables of inputs and expected
// results, without opening a window. Each test has a function ending in _data that fills a table,
// and Qt Test runs the test body once for each row. The fixture folder is filled first, as many
// rows hold paths into it. Parsing gets the list of platforms through a function passed in, so the
// results do not depend on the plugins of the machine. In every error row the message must contain
// the row's text, stay on one line and say what is allowed.
Q_DECLARE_METATYPE(CommandLine::Action)

class TestCommandLine : public QObject
{
    Q_OBJECT

    // A style sheet, a FIFO and a folder.
    QTemporaryDir fixtures;

private slots:
    // Qt Test runs this once, before the other slots and their tables; parse_data() relies on
    // that, since its rows name files made here. If a check in it fails, the tests are not run.
    void initTestCase();
    // Qt Test pairs a table with its test by the name alone: parse_data fills the rows for parse.
    // Renaming one of the two breaks the pair.
    void parse_data();
    void parse();
    void steepingTime_data();
    void steepingTime();
    void visualId_data();
    void visualId();
    void displayValues_data();
    void displayValues();
};

namespace {
// Zero can serve as the marker because it is no valid steeping time: both "0" and "0:00" are
// refused. It is typed as the column is, so rows can stream it directly.
constexpr std::uint32_t none = 0; // table marker: no steeping time

// The platforms of the tests: four as Qt lists them, and one more in the
// plugin folder "/extra/plugins".
QStringList Platforms(const QString &pluginPath)
{
    // The order matters: the row for an unknown platform expects these names in the error in just
    // this order, joined by commas.
    QStringList platforms{"linuxfb", "offscreen", "wayland", "xcb"};
    if (pluginPath == u"/extra/plugins")
        platforms << "extra";
    return platforms;
}

// Each error ends with what is allowed.
bool SaysWhatIsAllowed(const QString &error)
{
    // One matching fragment is enough. A new kind of error message needs its own fragment in this
    // list, or parse() fails for it even when the row's expected text is found.
    for (const char *allowed :
         {"--time T", "99:59", "the platforms are", "a style sheet is a regular file",
          "an icon is a regular file", "which takes one", "as the next argument", "takes no value",
         "an id is a number", "names a frame buffer device", "names a terminal device",
         "an image it names with url() is a regular file"})
        if (error.contains(QLatin1String(allowed)))
            return true;
    return false;
}

// Qt's own options as its documentation lists them for QGuiApplication (X11
// included) and QApplication, and those of the xcb platform; a value for
// those that take one.
struct QtOptionRow {
    // Without dashes: parse_data() puts one and then two in front, so both spellings are tried.
    const char *name;
    const char *value; // nullptr: a flag
};
// Each row here becomes two rows of the parse test. The values must be ones that pass the checks:
// xcb is in the fixed platform list, 0x21 is a number, and "tea" has no path and so counts as a
// theme's icon.
const QtOptionRow qtOptionRows[] = {
    {"platform", "xcb"},
    {"platformpluginpath", "/extra/plugins"},
    {"platformtheme", "gtk3"},
    {"plugin", "evdevtouch"},
    {"qmljsdebugger", "port:1234"},
    {"qwindowgeometry", "100x100+50+50"},
    {"qwindowicon", "tea"},
    {"qwindowtitle", "Tea"},
    {"reverse", nullptr},
    {"session", "1234_5678"},
    {"display", ":0"},
    {"geometry", "100x100+50+50"},
    {"title", "Tea"},
    {"icon", "tea"},
    {"name", "foo"},
    {"visual", "0x21"},
    {"nograb", nullptr},
    {"dograb", nullptr},
    {"style", "fusion"},
    {"stylesheet", "style.qss"}, // in the fixture folder
    {"widgetcount", nullptr},
};

} // namespace

void TestCommandLine::initTestCase()
{
    QVERIFY(fixtures.isValid());
    // The file is closed, and its text flushed, when this object goes out of scope at the end of
    // the function, before a test reads it.
    QFile style(fixtures.filePath("style.qss"));
    QVERIFY(style.open(QIODevice::WriteOnly));
    style.write("QWidget { color: black; }\n");
    // Opening a FIFO for reading blocks until something opens it for writing, and nothing here
    // does. Code that opened the file instead of asking for its type first would hang the test
    // rather than fail it.
    QVERIFY(::mkfifo(QFile::encodeName(fixtures.filePath("fifo.qss")).constData(), 0600) == 0);
    // The folder and the FIFO carry the suffix of a style sheet, so only the kind of file can tell
    // them apart from a real one, not the name.
    QVERIFY(QDir(fixtures.path()).mkdir("folder.qss"));
    // Style sheets that name images: a FIFO, a folder, files that are fine.
    const QList<std::pair<const char *, QString>> sheets{
        {"fifo-image.qss", "QPushButton { image: url(" + fixtures.filePath("fifo.qss") + "); }"},
        {"folder-image.qss", "QWidget { color: red }\nQLabel { BORDER-IMAGE: URL( '" +
                                 fixtures.filePath("folder.qss") + "' ) 1 1 1 1 }"},
        {"fine-images.qss", "QLabel { background-image: url(\"" + fixtures.filePath("style.qss") +
                                "\"); image: url(/nonexistent/none.png); border-image: url(:/icons/tea.png) }"}};
    // The sheets are written at run time because they hold absolute paths into the temporary
    // folder, which differ from run to run.
    for (const auto &[name, text] : sheets) {
        QFile sheet(fixtures.filePath(name));
        QVERIFY(sheet.open(QIODevice::WriteOnly));
        sheet.write(text.toUtf8());
    }
}

void TestCommandLine::parse_data()
{
    using Action = CommandLine::Action;
    QTest::addColumn<QStringList>("arguments"); // after the program's path
    QTest::addColumn<Action>("action");
    // The type of each cell must match its column, hence the u suffix in the rows: a plain 150
    // would be an int. A string literal is stored as a QString.
    QTest::addColumn<std::uint32_t>("seconds");
    // Left empty in rows that expect no error; parse() then checks that the error is empty too.
    QTest::addColumn<QString>("errorPart"); // a text the error line contains

    QTest::newRow("nothing") << QStringList{} << Action::run << none << "";
    QTest::newRow("--time seconds") << QStringList{"--time", "150"} << Action::run << 150u << "";
    // 2 * 60 + 30 = 150, the same time as in the row before.
    QTest::newRow("--time=m:ss") << QStringList{"--time=2:30"} << Action::run << 150u << "";
    QTest::newRow("-t m:ss") << QStringList{"-t", "0:02"} << Action::run << 2u << "";
    QTest::newRow("-t joined") << QStringList{"-t4:00"} << Action::run << 240u << "";
    // The later value replaces the earlier one, they do not add up: 6 * 60 = 360, and the 1 is
    // gone.
    QTest::newRow("the last --time counts")
        << QStringList{"-t", "1", "-t", "6:00"} << Action::run << 360u << "";
    QTest::newRow("--help") << QStringList{"--help"} << Action::help << none << "";
    QTest::newRow("-h") << QStringList{"-h"} << Action::help << none << "";
    // Every argument is checked before --help and --version are answered.
    QTest::newRow("--help after a bad time")
        << QStringList{"--time", "0", "--help"} << Action::error << none << "'0'";
    QTest::newRow("--version before a bad time")
        << QStringList{"--version", "-t", "bad"} << Action::error << none << "'bad'";
    // The time is valid, yet the result must carry none: steepingTime has to stay empty when help
    // is asked for.
    QTest::newRow("--help with a good time") << QStringList{"-t", "90", "--help"} << Action::help << none << "";
    QTest::newRow("--version before an unknown option")
        << QStringList{"--version", "--colour"} << Action::error << none << "colour";
    QTest::newRow("--version") << QStringList{"--version"} << Action::version << none << "";
    QTest::newRow("-v") << QStringList{"-v"} << Action::version << none << "";
    QTest::newRow("Qt's own options pass")
        << QStringList{"-platform", "xcb", "--style=fusion", "-reverse", "-t", "90"} << Action::run << 90u
        << "";

    QTest::newRow("--time 0") << QStringList{"--time", "0"} << Action::error << none << "'0'";
    QTest::newRow("--time 0:00") << QStringList{"--time", "0:00"} << Action::error << none << "'0:00'";
    // 100:00 is 6000 seconds, one more than the longest time: 99 * 60 + 59 = 5999. The next row
    // gives the same time as plain seconds.
    QTest::newRow("--time 100:00") << QStringList{"--time", "100:00"} << Action::error << none << "99:59";
    QTest::newRow("--time 6000 s") << QStringList{"--time", "6000"} << Action::error << none << "99:59";
    QTest::newRow("--time abc") << QStringList{"--time", "abc"} << Action::error << none << "'abc'";
    // The expected 2:30 is not in the input, so the error itself has to show it.
    QTest::newRow("--time 1:60") << QStringList{"--time", "1:60"} << Action::error << none << "2:30";
    QTest::newRow("--time without value") << QStringList{"--time"} << Action::error << none << "--time";
    QTest::newRow("unknown long option") << QStringList{"--colour"} << Action::error << none << "colour";
    QTest::newRow("unknown short option") << QStringList{"-x"} << Action::error << none << "'x'";
    QTest::newRow("stray argument") << QStringList{"150"} << Action::error << none << "'150'";
    QTest::newRow("Qt option name as a value is no Qt option")
        << QStringList{"--time", "-style"} << Action::error << none << "'-style'";
    // The double dash ends the options, so -platform is left as a stray argument and is refused as
    // '150' is above.
    QTest::newRow("after -- nothing is an option")
        << QStringList{"--", "-platform"} << Action::error << none << "'-platform'";

    // Each of Qt's options is taken out with its value, with one dash or two,
    // and what follows is read as usual.
    for (const QtOptionRow &option : qtOptionRows) {
        // Two spellings of 21 options make 42 rows.
        for (const char *dashes : {"-", "--"}) {
            QStringList arguments{dashes + QString::fromLatin1(option.name)};
            // The style sheet must exist to be accepted, so its value is turned into a full path
            // in the fixture folder; the other values are used as they stand.
            if (option.value)
                arguments << (qstrcmp(option.name, "stylesheet") == 0 ? fixtures.filePath(option.value)
                                                                      : QString::fromLatin1(option.value));
            // The trailing -t 90 shows that exactly the right arguments were taken out. A value
            // left behind would be a stray argument, and a flag that swallowed the -t would leave
            // 90 as one.
            QTest::addRow("Qt's %s%s", dashes, option.name)
                << arguments + QStringList{"-t", "90"} << Action::run << 90u << "";
        }
    }
    const QString styleSheet = fixtures.filePath("style.qss");
    QTest::newRow("-name before --version")
        << QStringList{"-name", "foo", "--version"} << Action::version << none << "";
    QTest::newRow("-visual 0x21 before --help")
        << QStringList{"-visual", "0x21", "--help"} << Action::help << none << "";
    QTest::newRow("-visual before --version")
        << QStringList{"-visual", "0x21", "--version"} << Action::version << none << "";
    // The joined form with an equals sign passes for style, stylesheet and qmljsdebugger in these
    // rows, while --platform=xcb and -reverse=1 below are refused.
    QTest::newRow("-style=") << QStringList{"-style=fusion", "-t", "90"} << Action::run << 90u << "";
    QTest::newRow("--stylesheet=") << QStringList{"--stylesheet=" + styleSheet, "-t", "90"} << Action::run
                                   << 90u << "";
    QTest::newRow("-qmljsdebugger=") << QStringList{"-qmljsdebugger=port:1234", "-t", "90"} << Action::run
                                     << 90u << "";
    // The argument after -qwindowtitle is its value whatever it looks like, so --help becomes the
    // title and the action stays run.
    QTest::newRow("a Qt option's value may look like an option")
        << QStringList{"-qwindowtitle", "--help", "-t", "5"} << Action::run << 5u << "";
    QTest::newRow("Qt option without its value")
        << QStringList{"-t", "90", "-name"} << Action::error << none << "'-name'";
    QTest::newRow("-platform=, which Qt does not take")
        << QStringList{"--platform=xcb"} << Action::error << none << "'--platform=xcb'";
    QTest::newRow("a Qt flag with a value")
        << QStringList{"-reverse=1"} << Action::error << none << "'-reverse=1'";

    // -platform names a platform Qt has, or Qt would end the program.
    const QString listed = QStringLiteral("linuxfb, offscreen, wayland, xcb");
    QTest::newRow("-platform unknown")
        << QStringList{"-platform", "nosuchplatform"} << Action::error << none
        << "-platform 'nosuchplatform' is no platform here; the platforms are " + listed;
    // An empty value is still a value: the error quotes it as '' and does not treat it as missing.
    QTest::newRow("-platform empty") << QStringList{"-platform", ""} << Action::error << none
                                     << "-platform ''";
    QTest::newRow("-platform only separators")
        << QStringList{"-platform", ";:"} << Action::error << none << "-platform ';:'";
    QTest::newRow("--platform unknown") << QStringList{"--platform", "nosuchplatform"} << Action::error
                                        << none << "--platform 'nosuchplatform'";
    QTest::newRow("-platform unknown with --time")
        << QStringList{"-t", "150", "-platform", "nosuchplatform"} << Action::error << none << listed;
    QTest::newRow("-platform unknown, the last counts")
        << QStringList{"-platform", "xcb", "-platform", "nosuchplatform"} << Action::error << none
        << "'nosuchplatform'";
    // The counterpart of the row above: an unknown platform does no harm if a later -platform
    // replaces it. So the check belongs after all arguments are read, not at each option.
    QTest::newRow("-platform known, the last counts")
        << QStringList{"-platform", "nosuchplatform", "-platform", "offscreen", "-t", "9"} << Action::run
        << 9u << "";
    // Only the part before the colon is the name, compared without regard to case; "nograb" is an
    // option of the platform and is not looked up.
    QTest::newRow("-platform in capitals with options")
        << QStringList{"-platform", "XCB:nograb", "-t", "9"} << Action::run << 9u << "";
    // Semicolons separate the entries of a list, and one known name is enough for the list to
    // pass.
    QTest::newRow("-platform list with one known")
        << QStringList{"-platform", "nosuchplatform;wayland", "-t", "9"} << Action::run << 9u << "";
    // The folder comes after the platform that needs it, so the names can only be checked once the
    // whole line is read. Platforms() then adds "extra" for this path.
    QTest::newRow("-platform from -platformpluginpath")
        << QStringList{"-platform", "extra", "-platformpluginpath", "/extra/plugins", "-t", "9"}
        << Action::run << 9u << "";
    QTest::newRow("-platform unknown with --version")
        << QStringList{"-platform", "nosuchplatform", "--version"} << Action::error << none
        << "'nosuchplatform'";
    // The empty part before the colon is skipped and XCB is the name. With ";:" above no name is
    // left at all, which is an error.
    QTest::newRow("-platform the way Qt reads it: name after an empty part")
        << QStringList{"-platform", ":XCB", "-t", "9"} << Action::run << 9u << "";

    // linuxfb opens its fb= and tty= files as it starts: a FIFO or a regular
    // file there is refused first, in any entry of a list.
    QTest::newRow("linuxfb fb= FIFO") << QStringList{"-platform", "linuxfb:fb=" + fixtures.filePath("fifo.qss")}
                                      << Action::error << none << "fb '" + fixtures.filePath("fifo.qss");
    QTest::newRow("linuxfb tty= folder, name in capitals")
        << QStringList{"-platform", "LinuxFB:tty=" + fixtures.filePath("folder.qss")} << Action::error << none
        << "a directory";
    // The list already has a known platform in xcb, but the files of a later linuxfb entry are
    // still checked.
    QTest::newRow("linuxfb fb= missing, later in a list")
        << QStringList{"-platform", "xcb;linuxfb:fb=/nonexistent/fb9"} << Action::error << none
        << "file not found";
    QTest::newRow("linuxfb fb= regular file")
        << QStringList{"-platform", "linuxfb:fb=" + fixtures.filePath("style.qss")} << Action::error << none
        << "a regular file";
    // /dev/null is a character device that is present without any frame buffer hardware. The path
    // ends at the next colon, so size=80x60 is not part of the file name.
    QTest::newRow("linuxfb fb= a character device")
        << QStringList{"-platform", "linuxfb:fb=/dev/null:size=80x60", "-t", "9"} << Action::run << 9u << "";
    QTest::newRow("fb= of another platform is its own business")
        << QStringList{"-platform", "xcb:fb=" + fixtures.filePath("fifo.qss"), "-t", "9"} << Action::run << 9u
        << "";

    // Qt's X11 platform reads -visual as a number; the X server's own
    // visuals are checked with the display.
    QTest::newRow("-visual not a number") << QStringList{"-visual", "TrueColor"} << Action::error << none
                                          << "-visual 'TrueColor'";
    QTest::newRow("-visual empty") << QStringList{"--visual", ""} << Action::error << none << "--visual ''";
    // 0x100000021 is 2^32 + 0x21. Cut to 32 bits it would become 0x21, a number that passes, so
    // the range must be checked before narrowing.
    QTest::newRow("-visual beyond 32 bits with --version")
        << QStringList{"-visual", "0x100000021", "--version"} << Action::error << none << "0x100000021";

    // A style sheet, and a window icon given by its path, is a regular file:
    // Qt would wait on a FIFO for ever. An icon without a path is a theme's.
    QTest::newRow("-stylesheet FIFO")
        << QStringList{"-stylesheet", fixtures.filePath("fifo.qss")} << Action::error << none
        << "fifo.qss': not a regular file (a device, FIFO or socket)";
    QTest::newRow("--stylesheet=FIFO") << QStringList{"--stylesheet=" + fixtures.filePath("fifo.qss")}
                                       << Action::error << none << "--stylesheet '";
    QTest::newRow("-stylesheet folder") << QStringList{"-stylesheet", fixtures.filePath("folder.qss")}
                                        << Action::error << none << "a directory";
    // A missing style sheet is an error, unlike a missing image named inside one, which passes in
    // the row with fine-images.qss below.
    QTest::newRow("-stylesheet missing")
        << QStringList{"-t", "90", "-stylesheet", fixtures.filePath("none.qss")} << Action::error << none
        << "file not found";
    QTest::newRow("-qwindowicon FIFO") << QStringList{"-qwindowicon", fixtures.filePath("fifo.qss")}
                                       << Action::error << none << "-qwindowicon '";
    QTest::newRow("-icon folder") << QStringList{"-icon", fixtures.filePath("folder.qss")} << Action::error
                                  << none << "a directory";
    QTest::newRow("-qwindowicon file")
        << QStringList{"-qwindowicon", styleSheet, "-t", "9"} << Action::run << 9u << "";
    // So is an image a style sheet names: Qt would wait on a FIFO as it paints.
    QTest::newRow("-stylesheet naming a FIFO image")
        << QStringList{"-stylesheet", fixtures.filePath("fifo-image.qss")} << Action::error << none
        << "url(" + fixtures.filePath("fifo.qss") + ") is not a regular file";
    // The sheet writes URL( '...' ) with capitals, blanks and quotes, but the error gives the bare
    // path in lower-case url(). The fault also comes before the answer to --version.
    QTest::newRow("-stylesheet= naming a folder, quoted, in capitals")
        << QStringList{"-stylesheet=" + fixtures.filePath("folder-image.qss"), "--version"} << Action::error
        << none << "url(" + fixtures.filePath("folder.qss") + ") is a directory";
    QTest::newRow("-stylesheet naming a file, a missing one and a resource")
        << QStringList{"-stylesheet", fixtures.filePath("fine-images.qss"), "-t", "9"} << Action::run << 9u
        << "";
    // Here the last value does not excuse the earlier ones, unlike with -platform: the FIFO comes
    // first and a good sheet follows, and the line is still refused.
    QTest::newRow("every -stylesheet is checked")
        << QStringList{"-stylesheet", fixtures.filePath("fifo.qss"), "-stylesheet", styleSheet}
        << Action::error << none << "fifo.qss";
}

void TestCommandLine::parse()
{
    QFETCH(QStringList, arguments);
    QFETCH(CommandLine::Action, action);
    QFETCH(std::uint32_t, seconds);
    QFETCH(QString, errorPart);

    // "infuzo" takes the place of the program's path, which comes first in an argument list and is
    // not read as an argument.
    const CommandLine result = ParseCommandLine(QStringList{"infuzo"} + arguments, Platforms);
    QCOMPARE(result.action, action);
    // An empty result and the marker in the table both become 0 here, so one comparison covers
    // rows with a time and rows without.
    QCOMPARE(result.steepingTime.value_or(none), seconds);
    if (action == CommandLine::Action::error) {
        // The second argument is printed on failure, so the log shows the actual message.
        QVERIFY2(result.error.contains(errorPart), qPrintable(result.error));
        QVERIFY(!result.error.contains(u'\n'));
        QVERIFY2(SaysWhatIsAllowed(result.error), qPrintable(result.error));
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
    // Leading zeros do not make the number octal: 0150 is 150, not 104.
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
    // This row and the next two hold forms that general number parsers such as strtoul accept, a
    // sign or a leading blank; a steeping time is digits and at most one colon.
    QTest::newRow("sign") << "+150" << 0u;
    QTest::newRow("negative") << "-1" << 0u;
    QTest::newRow("blank around") << " 150" << 0u;
    QTest::newRow("fraction") << "1.5" << 0u;
    QTest::newRow("letters") << "abc" << 0u;
    // These are digits in Unicode too, so a test such as QChar::isDigit would let them through;
    // only 0 to 9 count.
    QTest::newRow("non-ASCII digits") << QString::fromUtf8("١٥٠") << 0u;
    // Kept in 32 bits this would wrap to 150 and pass as a good time. The row of forty nines below
    // does not fit 64 bits either.
    QTest::newRow("would wrap 32 bits") << "4294967446" << 0u; // 2^32 + 150
    QTest::newRow("long digit run") << QString(40, u'9') << 0u;
}

void TestCommandLine::steepingTime()
{
    QFETCH(QString, text);
    QFETCH(std::uint32_t, seconds);

    // Refusal gives an empty optional, which becomes the 0 of the table.
    QCOMPARE(ParseSteepingTime(text).value_or(0), seconds);
}

// The numbers Qt's X11 platform takes for -visual, and the texts it passes
// over as no visual at all.
void TestCommandLine::visualId_data()
{
    QTest::addColumn<QString>("text");
    // A column of its own, because 0 is a valid number here and cannot also mark a refusal as it
    // does for steeping times.
    QTest::addColumn<bool>("isNumber");
    QTest::addColumn<std::uint32_t>("id");

    QTest::newRow("hexadecimal") << "0x21" << true << 0x21u;
    QTest::newRow("decimal") << "33" << true << 33u;
    // A leading zero means octal here, unlike in a steeping time: 4 * 8 + 1 = 33, the same number
    // as 0x21.
    QTest::newRow("octal") << "041" << true << 33u;
    QTest::newRow("zero") << "0" << true << 0u;
    QTest::newRow("the largest, Qt's own none") << "0xffffffff" << true << 0xffffffffu;
    QTest::newRow("beyond 32 bits") << "0x100000000" << false << 0u;
    QTest::newRow("a name") << "TrueColor" << false << 0u;
    QTest::newRow("trailing letters") << "0x21g" << false << 0u;
    QTest::newRow("empty") << "" << false << 0u;
}

void TestCommandLine::visualId()
{
    QFETCH(QString, text);
    QFETCH(bool, isNumber);
    QFETCH(std::uint32_t, id);

    const std::optional<std::uint32_t> parsed = ParseVisualId(text);
    // This must come before the value is read: a mismatch leaves the function, so below it
    // isNumber also means that the optional holds a value.
    QCOMPARE(parsed.has_value(), isNumber);
    if (isNumber)
        QCOMPARE(*parsed, id);
}

// The values the display check gets: the last of each option, as Qt keeps it.
void TestCommandLine::displayValues_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("value"); // <none>: not given

    // Both spellings of -display are used, so the rows also show that one dash and two feed the
    // same entry.
    const QStringList twice{"-display", ":1", "--display", ":2.1", "-visual", "0x21", "-platform", "wayland",
                            "-platform", "xcb", "-t", "9"};
    QTest::newRow("the last -display") << twice << "display" << ":2.1";
    QTest::newRow("the last -platform") << twice << "platform" << "xcb";
    QTest::newRow("-visual") << twice << "visual" << "0x21";
    QTest::newRow("-display not given") << QStringList{"-t", "9"} << "display" << "<none>";
    // -display is the window title here, so no display may be recorded.
    QTest::newRow("a value that looks like an option")
        << QStringList{"-qwindowtitle", "-display", "-t", "9"} << "display" << "<none>";
}

void TestCommandLine::displayValues()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, option);
    QFETCH(QString, value);

    const CommandLine result = ParseCommandLine(QStringList{"infuzo"} + arguments, Platforms);
    QCOMPARE(result.action, CommandLine::Action::run);
    // The keys are the option names without dashes. The fallback text tells an option that was not
    // given from one given with an empty value.
    QCOMPARE(result.qtValues.value(option, QStringLiteral("<none>")), value);
}

// The guiless main makes a QCoreApplication only, so the tests need no display and load no
// platform plugin.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"

