// Version text of a program file, its short form, and opening links.

#include "../platform/elffixture.h"
#include "shellopen.h"
#include "zelkutils.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using FileDamage = std::function<void(QByteArray &)>;
// Qt Test keeps table values in a QVariant, so a function type needs this declaration before
// addColumn and QFETCH can carry it.
Q_DECLARE_METATYPE(FileDamage)

namespace {

// The timer program as the build made it.
const QString programPath = QStringLiteral(INFUZO_PROGRAM);

// Where the version blob starts: its magic followed, 12 bytes in, by the
// fixed information's signature (the magic alone also occurs in the reader).
qsizetype VersionBlobOffset(const QByteArray &file)
{
    // The explicit length keeps the closing NUL as part of the magic; without it the array would
    // end at that NUL and hold seven bytes.
    const QByteArray magic("IFZVER1\0", 8);
    const QByteArray signature("\xBD\x04\xEF\xFE", 4);
    // The search resumes one byte after a failed hit. A hit near the end of the file needs no
    // bounds check, since mid() then gives a shorter array that can't equal the signature.
    for (qsizetype at = file.indexOf(magic); at >= 0; at = file.indexOf(magic, at + 1))
        if (file.mid(at + 12, 4) == signature)
            return at;
    return -1;
}

} // namespace

// Qt Test runs initTestCase first, then the slots in the order declared, each xxx_data just before
// its xxx, which runs once per row. The slots share the folder and the program's bytes.
class TestZelkUtils : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void shortVersion_data();
    void shortVersion();
    void shellOpen_data();
    void shellOpen();
    void versionOfFiles_data();
    void versionOfFiles();
    void versionOfDamagedProgramCopies_data();
    void versionOfDamagedProgramCopies();
    void versionParts();

private:
    QString WriteFile(const QString &name, const QByteArray &bytes);
    // Deleted with its contents when the test object goes, so files written while a table is built
    // are still there when its rows run.
    QTemporaryDir dir;
    QByteArray program;
};

// Truncating matters because the damaged copies reuse one name: a short copy must not keep the
// tail of a longer one before it. The file is closed on return, so the caller can read it at once.
// Failure aborts the run, as QVERIFY can't return from a function with a result.
QString TestZelkUtils::WriteFile(const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void TestZelkUtils::initTestCase()
{
    QFile file(programPath);
    // A failure here makes Qt Test skip the other test functions, so none runs on an empty
    // program.
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(programPath));
    program = file.readAll();
}

// The expected text is all that precedes the second point, or the whole text if there is none. In
// "1..2" the second point is at index 2, leaving "1."; in "..." it is at index 1, leaving ".".
void TestZelkUtils::shortVersion_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("shortVersion");
    QTest::newRow("four parts") << "1.4.7.15"
                                << "1.4";
    QTest::newRow("two parts") << "1.4"
                               << "1.4";
    QTest::newRow("one part") << "2"
                              << "2";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("wide parts") << "10.20.30.40"
                                << "10.20";
    QTest::newRow("leading point") << ".5.6"
                                   << ".5";
    QTest::newRow("trailing point") << "1.4."
                                    << "1.4";
    QTest::newRow("two points in a row") << "1..2"
                                         << "1.";
    QTest::newRow("points only") << "..."
                                 << ".";
}

void TestZelkUtils::shortVersion()
{
    QFETCH(QString, version);
    QFETCH(QString, shortVersion);
    QCOMPARE(ShortVersion(version), shortVersion);
}

// handlerAsked tells two kinds of false apart: a blank target never reaches the handler, while a
// refused one does.
void TestZelkUtils::shellOpen_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("handlerAccepts");
    QTest::addColumn<bool>("handlerAsked");
    QTest::addColumn<bool>("result");
    QTest::newRow("empty") << "" << true << false << false;
    QTest::newRow("spaces") << "   " << true << false << false;
    QTest::newRow("tabs and line breaks") << "\t\r\n " << true << false << false;
    QTest::newRow("no-break space") << QStringLiteral("\u00A0") << true << false << false;
    QTest::newRow("web address") << "https://infuzo.example/" << true << true << true;
    QTest::newRow("mail address") << "mailto:tea@infuzo.example" << true << true << true;
    QTest::newRow("surrounding blanks kept") << "  https://infuzo.example/ \t" << true << true << true;
    QTest::newRow("refused") << "https://infuzo.example/" << false << true << false;
}

void TestZelkUtils::shellOpen()
{
    QFETCH(QString, target);
    QFETCH(bool, handlerAccepts);
    QFETCH(bool, handlerAsked);
    QFETCH(bool, result);
    QStringList asked;
    // The lambda holds a reference to the list, so the list is declared first and outlives the
    // handler.
    const Platform::ScopedOpenHandler handler([&](const QString &request) {
        asked.append(request);
        return handlerAccepts;
    });

    QCOMPARE(ShellOpen(target), result);
    // Comparing the whole list also catches a second request or a target whose surrounding blanks
    // were trimmed.
    QCOMPARE(asked, handlerAsked ? QStringList{target} : QStringList{});
}

void TestZelkUtils::versionOfFiles_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("version");
    // The literal must match the version built into the program, here and in the "exact copy" row.
    QTest::newRow("the timer program") << programPath << "1.4.7.15";
    QTest::newRow("/bin/sh") << "/bin/sh"
                             << "";
    QTest::newRow("missing file") << dir.filePath(QStringLiteral("no such file")) << "";
    QTest::newRow("directory") << dir.path() << "";
    QTest::newRow("empty file") << WriteFile(QStringLiteral("empty"), {}) << "";
}

void TestZelkUtils::versionOfFiles()
{
    QFETCH(QString, path);
    QFETCH(QString, version);

    QCOMPARE(GetFileVersionText(path), version);
}

void TestZelkUtils::versionOfDamagedProgramCopies_data()
{
    QTest::addColumn<FileDamage>("damage");
    QTest::addColumn<QString>("version");
    // Without a third argument a row expects empty text: damage must yield no version, not a wrong
    // one.
    const auto row = [](const char *name, FileDamage damage, const char *version = "") {
        QTest::newRow(name) << damage << QString::fromLatin1(version);
    };
    // The control row: it shows that copying alone keeps the version, so empty results below come
    // from the damage.
    row(
        "exact copy", [](QByteArray &) {}, "1.4.7.15");
    row("only the ELF identification", [](QByteArray &b) { b.truncate(16); });
    row("only the ELF header", [](QByteArray &b) { b.truncate(64); });
    row("first half", [](QByteArray &b) { b.truncate(b.size() / 2); });
    row("last byte missing", [](QByteArray &b) { b.chop(1); });
    row("section table offset zeroed", [](QByteArray &b) { b.replace(40, 8, QByteArray(8, '\0')); });
    row("section table offset all ones", [](QByteArray &b) { b.replace(40, 8, QByteArray(8, '\xFF')); });
    // Byte 61 is the high byte of the little-endian section count, so setting its top bit makes
    // the count at least 32768.
    row("section count past the file", [](QByteArray &b) { b[61] = static_cast<char>(b[61] | 0x80); });
    row("version section renamed", [](QByteArray &b) {
        // The section names come last but for the section table.
        const qsizetype at = b.lastIndexOf(QByteArrayLiteral(".infuzo_version"));
        // On failure this returns from the lambda before the write; with at = -1 the next line
        // would change byte 0 instead.
        QVERIFY(at >= 0);
        b[at + 1] = 'X';
    });
    row("version blob overwritten", [](QByteArray &b) {
        const qsizetype at = VersionBlobOffset(b);
        QVERIFY(at >= 0);
        // The magic stays intact and the length is unchanged, so only the signature can give the
        // damage away.
        b.replace(at + 12, 4, QByteArray(4, '\xA5')); // the fixed information's signature
    });
}

// Copies of the real program with its tail cut off or its headers damaged.
void TestZelkUtils::versionOfDamagedProgramCopies()
{
    QFETCH(FileDamage, damage);
    QFETCH(QString, version);
    // QByteArray copies on write, so the damage leaves the shared original whole for the next row.
    QByteArray copy = program;
    damage(copy);

    QCOMPARE(GetFileVersionText(WriteFile(QStringLiteral("copy"), copy)), version);
}

// Each 16-bit half becomes one part.
void TestZelkUtils::versionParts()
{
    Platform::FixedFileInfo fixed = TestElf::FixtureFixedInfo();
    // The high half 0xFFFF gives 65535 and the low half 0; below, 0x0001 gives 1 and 0xFFFE gives
    // 65534. Halves read as signed would show up as -1 and -2.
    fixed.fileVersionMS = 0xFFFF0000;
    fixed.fileVersionLS = 0x0001FFFE;
    const TestElf::ElfFixture elf(true, false, TestElf::MakeBlob(fixed));

    QCOMPARE(GetFileVersionText(WriteFile(QStringLiteral("fixture"), elf.bytes)),
             QStringLiteral("65535.0.1.65534"));
}

// Runs on a QCoreApplication, so the suite needs no display.
QTEST_GUILESS_MAIN(TestZelkUtils)
#include "tst_zelkutils.moc"
