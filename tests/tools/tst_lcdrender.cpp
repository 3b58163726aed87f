// lcd-render: its value syntax, and the built tool run as a developer runs it.
#include "arguments.h"
#include "toolrun.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Builds the nested form in which the tool prints a polygon, an array of [x, y] arrays, so that an
// expected outline can be compared with the parsed JSON directly: {{0, 0}, {193, 0}} becomes
// [[0,0],[193,0]].
QJsonArray Points(std::initializer_list<std::pair<int, int>> points)
{
    QJsonArray array;
    for (const auto &[x, y] : points)
        array.append(QJsonArray{x, y});
    return array;
}

// Stops at the end of a shorter array as well. A list with too few points then fails the
// comparison that follows instead of being read beyond its end.
QJsonArray Head(const QJsonArray &array, int n)
{
    QJsonArray head;
    for (int i = 0; i < n && i < array.size(); ++i)
        head.append(array[i]);
    return head;
}

// The timer window's display.
const QStringList kTimerDisplay{"SignNumber=5",
                                "IndicatorWidth=193",
                                "IndicatorHeight=65",
                                "IndicatorGap=4",
                                "OuterBevelWidth=1",
                                "IndicatorKind=ik9segment",
                                "BevelColor=clBtnFace",
                                "BackColor=clBtnFace",
                                "NumberBackColor=clBtnFace",
                                "NumberForeColor=clWindowText",
                                "Indicatorstring=03:00"};

} // namespace

// Two kinds of tests share this class. Those for integers, colours and text call the LcdRender
// parsers in this process; the others start the built tool and judge its exit code, stdout, stderr
// and PNG. The tool's exit code is 2 for a bad argument and 1 for a picture that could not be
// made. Qt Test calls initTestCase before any other slot and before the _data functions, so rows
// may already use paths in fixtures.
class TestLcdRender : public QObject
{
    Q_OBJECT
    // Material files that are no images or cannot be read, shared by the rows
    // of badMaterials and badArguments.
    QTemporaryDir fixtures;
    // The tool as the user "nobody" runs it (see RunToolWithoutRoot).
    QString toolCopy;

private slots:
    void initTestCase();
    void badMaterials_data();
    void badMaterials();
    void stretchedMaterialUnderAddressLimit();
    void missingFrameIsNamed();
    void integers_data();
    void integers();
    void colors_data();
    void colors();
    void textBytes_data();
    void textBytes();
    void timerDisplayJson();
    void transparentClipRegionIsListed();
    void pngIsTheFrame();
    void materialsFromFiles();
    void hoverOnlyWhenAsked_data();
    void hoverOnlyWhenAsked();
    void badArguments_data();
    void badArguments();
};

void TestLcdRender::initTestCase()
{
    // Without the folder each path below would be meaningless. A QVERIFY that fails in
    // initTestCase also keeps the other tests from running.
    QVERIFY(fixtures.isValid());
    // Open to other users, as the tool may run as one (see RunToolWithoutRoot).
    QVERIFY(QFile::setPermissions(fixtures.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                       QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                                       QFile::ExeOther));
    // The copy lies in the opened folder because the user "nobody" must be able to reach and
    // execute it. Its permissions are set explicitly, so they do not depend on those of the built
    // tool.
    toolCopy = fixtures.filePath("lcd-render");
    QVERIFY(QFile::copy(QStringLiteral(LCD_RENDER_PATH), toolCopy));
    QVERIFY(QFile::setPermissions(toolCopy, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                                QFile::ExeOther));
    // A folder with an image's name: only a look at the kind of file, not at its suffix, can tell
    // it apart.
    QVERIFY(QDir(fixtures.path()).mkdir("folder.png"));
    // A valid image whose permission bits are then all cleared. The bits go last, since the image
    // has to be written first. As the content is good, only the denied read can make the tool
    // refuse it.
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(qRgb(90, 120, 150));
    QVERIFY(image.save(fixtures.filePath("unreadable.png")));
    QVERIFY(QFile::setPermissions(fixtures.filePath("unreadable.png"), QFile::Permissions()));
    // The link's target is its own path, so resolving it never reaches a file.
    QVERIFY(QFile::link(fixtures.filePath("loop.png"), fixtures.filePath("loop.png")));
    // Nobody ever opens the other end of this FIFO. A tool that opened it for reading or writing
    // would block there until the test's wait ran out.
    QVERIFY(::mkfifo(QFile::encodeName(fixtures.filePath("fifo.png")).constData(), 0600) == 0);
    // The file is closed by its destructor when this slot returns, so the bytes are on disk before
    // the first test starts the tool.
    QFile truncated(fixtures.filePath("truncated.png"));
    QVERIFY(truncated.open(QIODevice::WriteOnly));
    // A PNG signature and the start of a header chunk with a bad CRC: libpng complains.
    truncated.write(
        QByteArray::fromHex("89504e470d0a1a0a0000000d49484452000000100000001008020000000000000000"));
}

// Each says what is wrong in one line, and nothing waits on the FIFO.
void TestLcdRender::badMaterials_data()
{
    // The rows follow the stages of ReadMaterial. The first four are turned down by the kind of
    // the path, before anything is opened. The corrupt PNG opens but does not decode, and the
    // unreadable one is a regular file that fails to open.
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("says");
    QTest::newRow("missing") << "missing.png"
                             << "file not found";
    QTest::newRow("directory") << "folder.png"
                               << "a directory";
    QTest::newRow("loop of links") << "loop.png"
                                   << "loop of links";
    QTest::newRow("FIFO") << "fifo.png"
                          << "not a regular file";
    QTest::newRow("corrupt PNG") << "truncated.png"
                                 << "cannot read image";
    QTest::newRow("unreadable") << "unreadable.png"
                                << "cannot read image: permission denied";
}

void TestLcdRender::badMaterials()
{
    // Only the "unreadable" row needs the tool to run without root, but each row goes the same
    // way, so all of them are skipped together where the user cannot be changed.
    QFETCH(QString, file);
    QFETCH(QString, says);
    const QString argument = "BackMaterial=" + fixtures.filePath(file);
    const Run run = RunToolWithoutRoot({"--json", argument}, toolCopy);
    // The child leaves with kStillRoot before the tool is executed, so nothing has been printed.
    // The empty stderr tells this case from a tool that ran and failed.
    if (run.exitCode == kStillRoot && run.err.isEmpty())
        QSKIP("running as root, and the tool cannot run as another user, for whom permission bits count "
              "(no user 'nobody', or the temporary folder is closed to it)");
    // The tool must refuse the argument before it prints any JSON. Exactly one newline on stderr
    // means that no message of an image library stands beside the tool's own line.
    QCOMPARE(run.exitCode, 2);
    QVERIFY(run.out.isEmpty());
    QCOMPARE(run.err.count('\n'), 1);
    // The whole argument is looked for, not just the path, since ParseArguments puts it before the
    // reason as "argument: reason".
    QVERIFY2(run.err.contains(argument.toLocal8Bit()), run.err.constData());
    QVERIFY2(run.err.contains(says.toLocal8Bit()), run.err.constData());
}

// Stretching a material over a turned frame of 31 Mi pixels asked for
// over a gigabyte beyond the frame and crashed when it was refused.
void TestLcdRender::stretchedMaterialUnderAddressLimit()
{
#if defined(__SANITIZE_ADDRESS__)
    // GCC announces AddressSanitizer with a macro, Clang through __has_feature. The second check
    // is nested because a preprocessor that lacks __has_feature could not parse it within the same
    // condition.
    QSKIP("AddressSanitizer holds terabytes of address space: RLIMIT_AS cannot be lowered under it");
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    QSKIP("AddressSanitizer holds terabytes of address space: RLIMIT_AS cannot be lowered under it");
#endif
#endif
    // A small texture is enough: the memory in question depends on the size of the frame, not on
    // that of the material.
    QTemporaryDir dir;
    const QString texture = dir.filePath("texture.png");
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(qRgb(90, 120, 150));
    QVERIFY(image.save(texture));
    QProcess process;
    // The modifier runs in the child between fork and exec. The limit therefore binds the tool,
    // which inherits it across exec, and leaves the test process alone. RunTool has no place for
    // such a modifier, hence the separate QProcess.
    process.setChildProcessModifier([] {
        // Soft and hard limit are both 4 GiB. The 4 is made an rlim_t before the shift, as 4 << 30
        // does not fit a 32-bit int.
        const rlimit fourGiB{rlim_t{4} << 30, rlim_t{4} << 30};
        setrlimit(RLIMIT_AS, &fourGiB);
    });
    // The angle counts tenths of a degree, here 34.6. The turned square needs 4000 * (cos 34.6 +
    // sin 34.6) = 4000 * (0.823 + 0.568), about 5564 pixels a side, which is the Width expected
    // below.
    process.start(QStringLiteral(LCD_RENDER_PATH), {"--json", "BackMaterial=" + texture, "IndicatorAngle=346",
                                                    "IndicatorWidth=4000", "IndicatorHeight=4000"});
    QVERIFY(process.waitForFinished(120000));
    // Checked before the exit code, which means nothing once the process has crashed.
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
    QCOMPARE(QJsonDocument::fromJson(process.readAllStandardOutput()).object()["Width"].toInt(), 5564);
}

// A frame the widget does not allocate is named as such, not as a file
// that cannot be written.
void TestLcdRender::missingFrameIsNamed()
{
    // 9000 x 9000 is 81 million pixels, well beyond the 31 million of the stretched frame above,
    // which the tool does draw.
    QTemporaryDir dir;
    const QString png = dir.filePath("frame.png");
    const Run run = RunTool({"--png", png, "IndicatorWidth=9000", "IndicatorHeight=9000"});
    // The arguments themselves are well formed, so the code is 1 and not the 2 of a bad argument.
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err.count('\n'), 1);
    QVERIFY2(run.err.contains("could not be allocated"), run.err.constData());
    QVERIFY2(run.err.contains("9000 x 9000"), run.err.constData());
    // A failed run leaves no empty or partial picture behind.
    QVERIFY(!QFile::exists(png));
}

void TestLcdRender::integers_data()
{
    // An empty optional as the value means that the text must be refused.
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<std::optional<std::int32_t>>("value");
    QTest::newRow("plain") << QByteArray("42") << std::optional<std::int32_t>(42);
    QTest::newRow("negative") << QByteArray("-900") << std::optional<std::int32_t>(-900);
    // The four rows around the limits pin both ends of the range. The negative side reaches one
    // further than the positive: -2147483648 is accepted, 2147483648 is not.
    QTest::newRow("int32 max") << QByteArray("2147483647") << std::optional<std::int32_t>(INT32_MAX);
    QTest::newRow("int32 min") << QByteArray("-2147483648") << std::optional<std::int32_t>(INT32_MIN);
    QTest::newRow("one beyond max") << QByteArray("2147483648") << std::optional<std::int32_t>();
    QTest::newRow("one beyond min") << QByteArray("-2147483649") << std::optional<std::int32_t>();
    // Too long for 64 bits as well, so a parser that only compared the finished number with the
    // limit could have wrapped around before it looked.
    QTest::newRow("far beyond") << QByteArray("99999999999999999999999") << std::optional<std::int32_t>();
    QTest::newRow("empty") << QByteArray() << std::optional<std::int32_t>();
    QTest::newRow("sign only") << QByteArray("-") << std::optional<std::int32_t>();
    QTest::newRow("trailing garbage") << QByteArray("12x") << std::optional<std::int32_t>();
    QTest::newRow("hex is not decimal") << QByteArray("0x10") << std::optional<std::int32_t>();
    // Surrounding blanks are not skipped, unlike in strtol or QByteArray::toInt.
    QTest::newRow("space") << QByteArray(" 1") << std::optional<std::int32_t>();
}

void TestLcdRender::integers()
{
    // Optionals are compared whole, so a refused text and a parsed 0 are different results.
    QFETCH(QByteArray, text);
    QFETCH(std::optional<std::int32_t>, value);
    QCOMPARE(LcdRender::ParseInt32(text), value);
}

void TestLcdRender::colors_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<std::optional<DUvada::TColor>>("value");
    using C = std::optional<DUvada::TColor>;
    // Red is the lowest byte of a TColor: 0x0000FF is clRed, where #0000FF in web notation would
    // be blue.
    QTest::newRow("hex BBGGRR") << QByteArray("0x0000FF") << C(DUvada::clRed);
    QTest::newRow("hex upper case") << QByteArray("0XFF000F") << C(0xFF000Fu);
    QTest::newRow("hex 8 digits") << QByteArray("0xFF00000F") << C(DUvada::clBtnFace);
    // Nine digits would need 36 bits. The text is refused, not cut to its lower 32 bits.
    QTest::newRow("hex 9 digits") << QByteArray("0x1FF00000F") << C();
    QTest::newRow("hex garbage") << QByteArray("0xGG") << C();
    QTest::newRow("decimal") << QByteArray("255") << C(255u);
    // This row and the next write the same colour: 4278190095 is 0xFF00000F, and 4278190095 -
    // 4294967296 = -16777201. Both forms must give clBtnFace.
    QTest::newRow("decimal above int32") << QByteArray("4278190095") << C(DUvada::clBtnFace);
    QTest::newRow("negative decimal is the same bits") << QByteArray("-16777201") << C(DUvada::clBtnFace);
    QTest::newRow("decimal beyond 32 bits") << QByteArray("4294967296") << C();
    QTest::newRow("name") << QByteArray("clWindowText") << C(DUvada::clWindowText);
    QTest::newRow("plain name") << QByteArray("clWhite") << C(DUvada::clWhite);
    // A name outside the table is an error, with no fallback colour.
    QTest::newRow("unknown name") << QByteArray("clPink") << C();
}

void TestLcdRender::colors()
{
    QFETCH(QByteArray, text);
    QFETCH(std::optional<DUvada::TColor>, value);
    QCOMPARE(LcdRender::ParseColor(text), value);
}

void TestLcdRender::textBytes_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<std::optional<QByteArray>>("value");
    using B = std::optional<QByteArray>;
    QTest::newRow("plain") << QByteArray("12:34") << B("12:34");
    // The C++ literal doubles each backslash: the parser is given the nine characters a\x41\xff
    // and must return three bytes.
    QTest::newRow("escaped byte") << QByteArray("a\\x41\\xff") << B(QByteArray("aA\xff"));
    // Built from a count and a character, since a plain literal would end at the zero byte and
    // compare as empty.
    QTest::newRow("escaped zero byte") << QByteArray("\\x00") << B(QByteArray(1, '\0'));
    // The doubled backslash is used up first and yields one backslash; the x41 after it is then
    // ordinary text, not an escape.
    QTest::newRow("double backslash") << QByteArray("\\\\x41") << B("\\x41");
    QTest::newRow("lone backslash at the end") << QByteArray("1\\") << B();
    QTest::newRow("other escape") << QByteArray("\\n") << B();
    QTest::newRow("one hex digit") << QByteArray("\\x4") << B();
    QTest::newRow("not hex") << QByteArray("\\xZZ") << B();
    // Empty text is a valid value, which differs from the empty optional of the refused rows.
    QTest::newRow("empty") << QByteArray() << B(QByteArray());
}

void TestLcdRender::textBytes()
{
    QFETCH(QByteArray, text);
    QFETCH(std::optional<QByteArray>, value);
    QCOMPARE(LcdRender::ParseBytes(text), value);
}

void TestLcdRender::timerDisplayJson()
{
    // With --json alone the report is all that stdout holds, so it parses as one document.
    const Run run = RunTool(QStringList{"--json"} + kTimerDisplay);
    QCOMPARE(run.exitCode, 0);
    const QJsonObject json = QJsonDocument::fromJson(run.out).object();
    QCOMPARE(json["Width"].toInt(), 193);
    QCOMPARE(json["Height"].toInt(), 65);
    QCOMPARE(json["IndicatorWidth"].toInt(), 193);
    QCOMPARE(json["IndicatorHeight"].toInt(), 65);
    // Corners run clockwise from the top left, and the right and bottom edges are exclusive: 193
    // and 65 are the width and height, not the last pixel.
    QCOMPARE(json["windowRegion"].toArray(), Points({{0, 0}, {193, 0}, {193, 65}, {0, 65}}));
    const QJsonArray outer = json["outerBevel"].toArray();
    // Four sides of four points each, in one flat list. The first four are the top side, a
    // trapezoid 1 pixel high that follows OuterBevelWidth=1.
    QCOMPARE(outer.size(), 16);
    QCOMPARE(Head(outer, 4), Points({{0, 0}, {193, 0}, {192, 1}, {1, 1}}));
    // The inner bevel begins where the outer one ends, at 1, and is 2 pixels wide here, so its
    // inner edge lies at 3.
    QCOMPARE(Head(json["innerBevel"].toArray(), 4), Points({{1, 1}, {192, 1}, {190, 3}, {3, 3}}));
    // An opaque display has no clip region at all. The next test covers the other case, a region
    // that exists but is empty.
    QVERIFY(json["clipRegion"].isNull());
    // Five 9-segment cells, each with ten polygons, lit or unlit.
    int polygons = 0;
    for (const char *list : {"lit", "unlit"}) {
        // "points" is one flat list for all polygons of the group, and "counts" says how many
        // points belong to each. The sum of the counts must therefore equal the length of the
        // list, or a reader would cut it in the wrong places.
        const QJsonObject object = json[list].toObject();
        const QJsonArray counts = object["counts"].toArray();
        QCOMPARE(object["polygonCount"].toInt(), counts.size());
        int points = 0;
        for (const QJsonValue &count : counts)
            points += count.toInt();
        QCOMPARE(object["points"].toArray().size(), points);
        polygons += counts.size();
    }
    // A segment moves between the two groups with the text shown, so only the sum over both is
    // fixed.
    QCOMPARE(polygons, 5 * 10);
    // Cells span x 7 to 182 and y 7 to 58.
    for (const QJsonValue &point : json["lit"].toObject()["points"].toArray()) {
        // Only lit points are checked, which is enough to show that the digits stay within the
        // bevels.
        const QJsonArray xy = point.toArray();
        QVERIFY(xy[0].toInt() >= 7 && xy[0].toInt() <= 182);
        QVERIFY(xy[1].toInt() >= 7 && xy[1].toInt() <= 58);
    }
}

void TestLcdRender::transparentClipRegionIsListed()
{
    // Both bevels are switched off, since a bevel would add its own area to the region and it
    // would no longer be empty.
    const Run run = RunTool({"--json", "TransparentMode=tmAll", "OuterBevel=bkNone", "InnerBevel=bkNone"});
    QCOMPARE(run.exitCode, 0);
    // Nothing lit, no bevel: an empty clip region, not null.
    const QJsonValue clip = QJsonDocument::fromJson(run.out).object()["clipRegion"];
    // toArray() turns null into an empty array too, so isArray() has to come first for the second
    // check to mean anything.
    QVERIFY(clip.isArray());
    QVERIFY(clip.toArray().isEmpty());
}

void TestLcdRender::pngIsTheFrame()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("frame.png");
    QFile old(file); // a regular file is written over
    // The older content is no PNG. Had the tool left the file as it was, QImage could not load it
    // and the size below would not match.
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("an older frame");
    old.close();
    const Run run = RunTool({"--png", file, "IndicatorAngle=900", "Indicatorstring=1"});
    QCOMPARE(run.exitCode, 0);
    // Without --json nothing is printed, even though a picture was written.
    QVERIFY(run.out.isEmpty());
    // 900 tenths of a degree are a quarter turn, so the upright cell lies on its side and the
    // frame is much taller than it is wide, or the reverse, depending on the cell; the exact size
    // pins the turned frame.
    QCOMPARE(QImage(file).size(), QSize(36, 172));
}

void TestLcdRender::materialsFromFiles()
{
    QTemporaryDir dir;
    const QString texture = dir.filePath("texture.png");
    QImage image(4, 4, QImage::Format_RGB32);
    // One flat colour makes the tile's offset irrelevant: whichever texel falls on a pixel, the
    // colour is the same. PNG is lossless, so the comparison below can be exact.
    image.fill(qRgb(90, 120, 150));
    QVERIFY(image.save(texture));
    const QString frame = dir.filePath("frame.png");
    const Run run = RunTool({"--png", frame, "BackMaterial=" + texture, "ForeMaterial=" + texture,
                             "MaterialMode=mmTile", "Indicatorstring=8"});
    QCOMPARE(run.exitCode, 0);
    // The background is the material, not BackColor.
    QCOMPARE(QImage(frame).pixel(5, 18), qRgb(90, 120, 150)); // the gap inside the bevels
}

// The widget is hovered only with --hover: the pointer of the offscreen
// platform must not hover it by chance.
void TestLcdRender::hoverOnlyWhenAsked_data()
{
    // The maNone row is the counter-check: --hover must then change nothing, so a difference in
    // the maWidth row comes from the mouse action.
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("shapesChange");
    QTest::newRow("maWidth") << "maWidth" << true;
    QTest::newRow("maNone") << "maNone" << false;
}

void TestLcdRender::hoverOnlyWhenAsked()
{
    QFETCH(QString, action);
    QFETCH(bool, shapesChange);
    const QStringList display{"--json",
                              "MouseAction=" + action,
                              "SignNumber=2",
                              "IndicatorWidth=200",
                              "IndicatorHeight=120",
                              "Indicatorstring=88"};
    // Two runs that differ only in --hover. Everything else is equal, so a change in the lit
    // points can have no other source.
    const Run plain = RunTool(display);
    const Run hovered = RunTool(display + QStringList{"--hover"});
    QCOMPARE(plain.exitCode, 0);
    QCOMPARE(hovered.exitCode, 0);
    const auto litPoints = [](const Run &run) {
        return QJsonDocument::fromJson(run.out).object()["lit"].toObject()["points"].toArray();
    };
    // Compares "do they differ" with "should they differ", which lets one line serve both rows.
    QCOMPARE(litPoints(plain) != litPoints(hovered), shapesChange);
}

void TestLcdRender::badArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("named");
    // The second column is the text that stderr must contain, mostly the argument itself, so that
    // the user sees which one was refused.
    QTest::newRow("unknown property") << QStringList{"Colour=1"} << "Colour=1";
    // QWidget has a property of this name, but only those the indicator itself declares may be
    // written.
    QTest::newRow("inherited property") << QStringList{"width=1"} << "width=1";
    QTest::newRow("no value") << QStringList{"SignNumber"} << "SignNumber";
    QTest::newRow("malformed integer") << QStringList{"SignNumber=ten"} << "SignNumber=ten";
    QTest::newRow("integer out of range")
        << QStringList{"IndicatorGap=2147483648"} << "IndicatorGap=2147483648";
    QTest::newRow("unknown enumerator")
        << QStringList{"IndicatorKind=ik8segment"} << "IndicatorKind=ik8segment";
    // tmAll is a valid key of TransparentMode. It must not pass for a property of another
    // enumeration.
    QTest::newRow("enumerator of another type") << QStringList{"OuterBevel=tmAll"} << "OuterBevel=tmAll";
    QTest::newRow("malformed colour") << QStringList{"BackColor=red"} << "BackColor=red";
    QTest::newRow("bad escape") << QStringList{"Indicatorstring=1\\"} << "Indicatorstring=1\\";
    QTest::newRow("unreadable file") << QStringList{"BackMaterial=/nonexistent/t.png"}
                                     << "BackMaterial=/nonexistent/t.png";
    QTest::newRow("unknown option") << QStringList{"--svg"} << "--svg";
    // Here --png is the last argument, so no file name follows it.
    QTest::newRow("png without file") << QStringList{"--png"} << "--png";
    // The PNG is written anew or over a regular file only: a FIFO would block.
    QTest::newRow("png empty") << QStringList{"--png", ""} << "--png ''";
    // The closing quote in the expected text belongs to the message, which puts the path in quotes
    // before the reason.
    QTest::newRow("png to a FIFO") << QStringList{"--png", fixtures.filePath("fifo.png")}
                                   << "fifo.png': not a regular file";
    QTest::newRow("png to a directory")
        << QStringList{"--png", fixtures.filePath("folder.png")} << "a directory";
    QTest::newRow("png through a loop of links")
        << QStringList{"--png", fixtures.filePath("loop.png")} << "loop of links";
    // The good arguments before it must neither hide the error nor be named in its place.
    QTest::newRow("bad one after good ones")
        << QStringList{"SignNumber=3", "IndicatorAngle=450", "MouseAction=maWidht"} << "MouseAction=maWidht";
}

void TestLcdRender::badArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, named);
    QTemporaryDir dir;
    const QString png = dir.filePath("frame.png");
    // A valid --png is added so that a run which wrongly went on would leave a file behind. Rows
    // with their own --png get none: for the bare "--png" row, the added option would be taken as
    // its file name and the error would vanish.
    const Run run = RunTool(QStringList{"--json"} + arguments +
                            (arguments.contains("--png") ? QStringList() : QStringList{"--png", png}));
    // Refusal is complete: code 2, no JSON, no picture, and one line that names the culprit.
    QCOMPARE(run.exitCode, 2);
    QVERIFY(run.out.isEmpty());
    QVERIFY(!QFile::exists(png));
    QCOMPARE(run.err.count('\n'), 1);
    QVERIFY2(run.err.contains(named.toLocal8Bit()), run.err.constData());
}

// No GUI application is needed here, as this process only parses text and handles QImage. The
// widget lives in the tool's own process.
QTEST_GUILESS_MAIN(TestLcdRender)
#include "tst_lcdrender.moc"
