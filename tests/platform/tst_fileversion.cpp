// The version reader: the data the build puts into an executable, and files
// that are not what they claim to be.

#include "buildinfo.h"
#include "elffixture.h"
#include "fileversion.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <limits>

#ifndef _WIN32
#include <sys/stat.h>
#endif

using TestElf::ElfFixture;
using TestElf::SectionField;

using ElfCorruption = std::function<void(ElfFixture &)>;
using BlobCorruption = std::function<void(QByteArray &)>;
// QTest stores row values through Qt's metatype system, so this lets a std::function be a column
// for addColumn and QFETCH. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(ElfCorruption)
Q_DECLARE_METATYPE(BlobCorruption)

namespace {

constexpr std::uint64_t maxU64 = std::numeric_limits<std::uint64_t>::max();

// Each call builds the blob anew, so a row can damage its copy without affecting the next one.
QByteArray FixtureBlob()
{
    return TestElf::MakeBlob(TestElf::FixtureFixedInfo());
}

// Offsets inside a blob with one string table (see versionblob.h).
constexpr qsizetype blobSizeAt = 8;
constexpr qsizetype blobSignatureAt = 12;
// The signature opens a block of 13 fields of 4 bytes each, so the table count follows at 12 + 52
// = 64.
constexpr qsizetype blobTableCountAt = 64;
constexpr qsizetype blobKeyLengthAt = 66;
// Holds only while the table key is 8 bytes long: its length at 66 takes 2 bytes and the key fills
// 68 to 75. A fixture with another key length moves this offset and the next.
constexpr qsizetype blobEntryCountAt = 76;
constexpr qsizetype blobFirstNameLengthAt = 78;

// Writes the low byte first: the value 20 at width 4 becomes 14 00 00 00. The width may be at most
// 4, since shifting a 32-bit value further is undefined, and the whole field must lie inside the
// array.
void PutLE(QByteArray &bytes, qsizetype at, int width, std::uint32_t value)
{
    for (int i = 0; i < width; ++i)
        bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::optional<Platform::VersionInfo> ReadBlob(const QByteArray &blob)
{
    return Platform::ParseVersionBlob(reinterpret_cast<const unsigned char *>(blob.constData()),
                                      static_cast<std::size_t>(blob.size()));
}

} // namespace

// QTest calls each slot ending in _data first, then runs the slot of the same name without that
// ending once per row. The files the rows need are made in one shared folder.
class TestFileVersion : public QObject
{
    Q_OBJECT

private slots:
    void readsTheBuiltVersionData();
    void readsEveryElfClassAndByteOrder_data();
    void readsEveryElfClassAndByteOrder();
    void rejectsCorruptElfFiles_data();
    void rejectsCorruptElfFiles();
    void rejectsCorruptBlobs_data();
    void rejectsCorruptBlobs();
    void rejectsFilesWithoutVersionData_data();
    void rejectsFilesWithoutVersionData();
    void modificationTime();

private:
    QString WriteFile(const QString &name, const QByteArray &bytes);
    // Lives as long as the test object, so files created while rows are being built still exist
    // when those rows run.
    QTemporaryDir dir;
};

// An existing file of the same name is overwritten, which lets all rows of a test share one name.
QString TestFileVersion::WriteFile(const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    // The local QFile closes on return, which flushes its buffer before the caller hands the path
    // to the reader.
    QFile file(path);
    // QVERIFY can't be used here: on failure it returns without a value, and this function has to
    // return a path. A short write ends the run as well.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// This test program links the same version data as the timer program.
void TestFileVersion::readsTheBuiltVersionData()
{
    // Reads the running executable itself. The path is known only because the test's main function
    // creates a QCoreApplication.
    const auto info = Platform::ReadFileVersionInfo(QCoreApplication::applicationFilePath());
    // Leaves the test when nothing was read, so the dereferences below are valid.
    QVERIFY(info);
    QCOMPARE(info->fixed.signature, 0xFEEF04BDu);
    // Each half holds two 16-bit numbers, the higher one first: 0x00010004 is 1 and 4, 0x0007000F
    // is 7 and 15, together 1.4.7.15.
    QCOMPARE(info->fixed.fileVersionMS, 0x00010004u);
    QCOMPARE(info->fixed.fileVersionLS, 0x0007000Fu);
    // The numeric product version equals the file version, while the ProductVersion text below is
    // 1.0.0.0. The two are stored separately and neither is derived from the other.
    QCOMPARE(info->fixed.productVersionMS, 0x00010004u);
    QCOMPARE(info->fixed.productVersionLS, 0x0007000Fu);
    QCOMPARE(info->fixed.fileFlagsMask, 0x3Fu);
    QCOMPARE(info->fixed.fileFlags, 0u);
    QCOMPARE(info->fixed.fileOS, Platform::VOS__WINDOWS32);
    QCOMPARE(info->fixed.fileType, Platform::VFT_APP);

    const QString key = QStringLiteral("040904E4");
    const QString web = QString::fromUtf8(Build::webAddress);
    const QPair<const char *, QString> expected[] = {
        {"FileDescription", "Infuzo"}, {"FileVersion", "1.4.7.15"},
        {"ProductVersion", "1.0.0.0"}, {"InternalName", ""},
        {"LegalTrademarks", ""},       {"OriginalFilename", ""},
        {"ProductName", ""},           {"CompanyName", web},
        {"LegalCopyright", web},       {"Comments", web},
    };
    // Comparing optionals makes an entry that is absent fail the comparison instead of being
    // dereferenced.
    for (const auto &[name, value] : expected)
        QCOMPARE(info->StringValue(key, QString::fromLatin1(name)), std::optional<QString>(value));
}

void TestFileVersion::readsEveryElfClassAndByteOrder_data()
{
    QTest::addColumn<bool>("is64");
    QTest::addColumn<bool>("bigEndian");
    QTest::newRow("ELF64 little-endian") << true << false;
    QTest::newRow("ELF64 big-endian") << true << true;
    QTest::newRow("ELF32 little-endian") << false << false;
    QTest::newRow("ELF32 big-endian") << false << true;
}

void TestFileVersion::readsEveryElfClassAndByteOrder()
{
    QFETCH(bool, is64);
    QFETCH(bool, bigEndian);
    // The blob is the same in all four rows: its own fields stay little-endian even inside a
    // big-endian ELF file.
    const ElfFixture elf(is64, bigEndian, FixtureBlob());

    const auto info = Platform::ReadFileVersionInfo(WriteFile(QStringLiteral("fixture"), elf.bytes));
    QVERIFY(info);
    QCOMPARE(info->fixed.fileVersionMS, 0x00020003u);
    QCOMPARE(info->fixed.fileVersionLS, 0x00040005u);
    QCOMPARE(info->fixed.fileFlags, 0xFFu);
    QCOMPARE(info->StringValue(QStringLiteral("040904e4"), QStringLiteral("FileDescription")),
             std::optional<QString>(QStringLiteral("Fixture")));
    QVERIFY(!info->StringValue(QStringLiteral("040904E4"), QStringLiteral("Missing")));
}

void TestFileVersion::rejectsCorruptElfFiles_data()
{
    QTest::addColumn<bool>("is64");
    QTest::addColumn<bool>("bigEndian");
    QTest::addColumn<ElfCorruption>("corrupt");
    QTest::addColumn<bool>("readable");

    // The returned function runs much later, in the test slot, so it captures its arguments by
    // value.
    const auto section = [](int index, SectionField field, std::uint64_t value) -> ElfCorruption {
        return [=](ElfFixture &f) { f.PutSection(index, field, value); };
    };
    const int names = ElfFixture::namesSection;
    const int version = ElfFixture::versionSection;

    // Offsets and sizes of maxU64 become 0xFFFFFFFF in ELF32 files.
    for (const bool is64 : {true, false}) {
        // Two of the four combinations are enough here: between them they cover both classes and
        // both byte orders.
        const bool bigEndian = !is64;
        const char *kind = is64 ? "ELF64 LE" : "ELF32 BE";
        const auto row = [&](const char *name, ElfCorruption corrupt, bool readable = false) {
            QTest::addRow("%s: %s", kind, name) << is64 << bigEndian << corrupt << readable;
        };

        // The control row: the untouched fixture is accepted, so a rejection below is due to the
        // damage.
        row(
            "intact", [](ElfFixture &) {}, true);
        row("empty file", [](ElfFixture &f) { f.bytes.clear(); });
        row("no ELF magic", [](ElfFixture &f) { f.bytes[1] = 'X'; });
        row("unknown class", [](ElfFixture &f) { f.bytes[4] = 3; });
        row("unknown byte order", [](ElfFixture &f) { f.bytes[5] = 0; });
        row("unknown ELF version", [](ElfFixture &f) { f.bytes[6] = 0; });
        row("header cut short", [](ElfFixture &f) { f.bytes.truncate(f.HeaderSize() - 1); });
        row("section table cut short", [](ElfFixture &f) { f.bytes.chop(1); });
        // Only 8 bytes remain after this offset, less than one section header of either class.
        row("section table past the end", [](ElfFixture &f) {
            f.Put(f.ShoffField(), f.WordSize(), static_cast<std::uint64_t>(f.bytes.size()) - 8);
        });
        // In ELF64, adding the table's 3 * 64 = 192 bytes to this offset wraps round to 175, which
        // lies inside the file. An end check made by plain addition would accept it.
        row("section table offset huge",
            [](ElfFixture &f) { f.Put(f.ShoffField(), f.WordSize(), maxU64 - 16); });
        row("section table offset maximal",
            [](ElfFixture &f) { f.Put(f.ShoffField(), f.WordSize(), maxU64); });
        row("entry size too small", [](ElfFixture &f) {
            f.Put(f.ShentsizeField(), 2, static_cast<std::uint64_t>(f.SectionHeaderSize()) - 8);
        });
        row("entry size huge", [](ElfFixture &f) { f.Put(f.ShentsizeField(), 2, 0xFFFF); });
        row("no sections", [](ElfFixture &f) { f.Put(f.ShnumField(), 2, 0); });
        row("more sections than the file holds", [](ElfFixture &f) { f.Put(f.ShnumField(), 2, 0xFFFF); });
        row("names index zero", [](ElfFixture &f) { f.Put(f.ShstrndxField(), 2, 0); });
        // The table has three headers, 0 to 2, so 3 is the first index outside it.
        row("names index past the table", [](ElfFixture &f) { f.Put(f.ShstrndxField(), 2, 3); });
        // In ELF, 0xFFFF says that the real index is kept in section header 0. The reader is
        // expected to refuse such a file.
        row("names index escape", [](ElfFixture &f) { f.Put(f.ShstrndxField(), 2, 0xFFFF); });
        row("names offset huge", section(names, SectionField::Offset, maxU64));
        row("names size past the end", section(names, SectionField::Size, 0x10000));
        // Type 8 is SHT_NOBITS, a section that takes up no space in the file, so its offset and
        // size describe no readable bytes.
        row("names without file bytes", section(names, SectionField::Type, 8));
        row("name offset past the names", section(version, SectionField::Name, 0xFFFFFFFF));
        row("name without terminator", section(names, SectionField::Size, 26));
        // The file stays well formed, but one changed letter leaves no section with the expected
        // name.
        row("other section name", [](ElfFixture &f) { f.bytes[f.namesOffset + 12] = 'X'; });
        row("version offset huge", section(version, SectionField::Offset, maxU64));
        // In ELF64 the sum wraps: maxU64 - 1 plus 0x100 gives 254, again an end inside the file.
        row("version offset and size overflow", [](ElfFixture &f) {
            f.PutSection(ElfFixture::versionSection, SectionField::Offset, maxU64 - 1);
            f.PutSection(ElfFixture::versionSection, SectionField::Size, 0x100);
        });
        row("version size past the end", section(version, SectionField::Size, 0x10000));
        row("version without file bytes", section(version, SectionField::Type, 8));
        // The file grows by as many bytes as the section claims, so the section still lies within
        // it and the end-of-file check can't be what rejects it.
        row("version larger than the cap", [](ElfFixture &f) {
            const qsizetype size = 0x10001;
            f.bytes.append(QByteArray(size, '\0'));
            f.PutSection(ElfFixture::versionSection, SectionField::Size, size);
        });
        // Changes the low byte of the key length, from 8 to 255: a sound ELF file around a bad
        // blob has to fail too.
        row("version blob bad", [](ElfFixture &f) { f.bytes[f.blobOffset + blobKeyLengthAt] = '\xFF'; });
        row("section headers zeroed", [](ElfFixture &f) {
            f.bytes.replace(f.sectionTableOffset, 3 * f.SectionHeaderSize(),
                            QByteArray(3 * f.SectionHeaderSize(), 0));
        });
        // A xorshift generator with a fixed, non-zero seed: the bytes look random but are the same
        // on every run, so a failure can be repeated.
        row("section headers garbage", [](ElfFixture &f) {
            std::uint32_t state = 0x9E3779B9u;
            for (qsizetype i = f.sectionTableOffset; i < f.bytes.size(); ++i) {
                state ^= state << 13;
                state ^= state >> 17;
                state ^= state << 5;
                f.bytes[i] = static_cast<char>(state & 0xFF);
            }
        });
    }
}

void TestFileVersion::rejectsCorruptElfFiles()
{
    QFETCH(bool, is64);
    QFETCH(bool, bigEndian);
    QFETCH(ElfCorruption, corrupt);
    QFETCH(bool, readable);
    ElfFixture elf(is64, bigEndian, FixtureBlob());
    corrupt(elf);

    const auto info = Platform::ReadFileVersionInfo(WriteFile(QStringLiteral("corrupt"), elf.bytes));
    // Damage must come back as an empty optional.
    QCOMPARE(info.has_value(), readable);
}

void TestFileVersion::rejectsCorruptBlobs_data()
{
    QTest::addColumn<BlobCorruption>("corrupt");
    QTest::addColumn<bool>("readable");
    const auto row = [](const char *name, BlobCorruption corrupt, bool readable = false) {
        QTest::newRow(name) << corrupt << readable;
    };

    row(
        "intact", [](QByteArray &) {}, true);
    row("empty", [](QByteArray &b) { b.clear(); });
    row("shorter than the magic", [](QByteArray &b) { b.truncate(4); });
    row("wrong magic", [](QByteArray &b) { b[0] = 'X'; });
    row("declared size past the data", [](QByteArray &b) { PutLE(b, blobSizeAt, 4, b.size() + 1); });
    row("declared size maximal", [](QByteArray &b) { PutLE(b, blobSizeAt, 4, 0xFFFFFFFF); });
    // 20 bytes end within the fixed block, which runs from 12 to 64.
    row("declared size inside the header", [](QByteArray &b) { PutLE(b, blobSizeAt, 4, 20); });
    // The array keeps its last byte, so this fails only if the reader stops at the declared size
    // and not at the array's end.
    row("declared size cuts the last entry", [](QByteArray &b) { PutLE(b, blobSizeAt, 4, b.size() - 1); });
    // The declared size is raised along with the data, so the sizes agree and the stray byte
    // itself must cause the rejection.
    row("bytes after the last table", [](QByteArray &b) {
        b.append('\0');
        PutLE(b, blobSizeAt, 4, b.size());
    });
    row("bad signature", [](QByteArray &b) { PutLE(b, blobSignatureAt, 4, 0); });
    row("more tables than present", [](QByteArray &b) { PutLE(b, blobTableCountAt, 2, 2); });
    row("key length past the end", [](QByteArray &b) { PutLE(b, blobKeyLengthAt, 2, 0xFFFF); });
    row("more entries than present", [](QByteArray &b) { PutLE(b, blobEntryCountAt, 2, 0xFFFF); });
    row("name length past the end", [](QByteArray &b) { PutLE(b, blobFirstNameLengthAt, 2, 0xFFFF); });
    // The reverse of cutting the declared size: here it stays and the data ends one byte before
    // it.
    row("data cut short", [](QByteArray &b) { b.chop(1); });
}

void TestFileVersion::rejectsCorruptBlobs()
{
    QFETCH(BlobCorruption, corrupt);
    QFETCH(bool, readable);
    QByteArray blob = FixtureBlob();
    corrupt(blob);

    QCOMPARE(ReadBlob(blob).has_value(), readable);
}

void TestFileVersion::rejectsFilesWithoutVersionData_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("missing file") << dir.filePath(QStringLiteral("no such file"));
    QTest::newRow("directory") << dir.path();
    QTest::newRow("empty file") << WriteFile(QStringLiteral("empty"), {});
    // The literal is split because a hex escape takes in every hex digit that follows, and E is
    // one. The text begins with the real ELF magic, so it has to be rejected by a later check.
    QTest::newRow("text file") << WriteFile(QStringLiteral("text"), "\x7F"
                                                                    "ELF is not here\n");
    QTest::newRow("ELF program without version data") << QStringLiteral("/bin/sh");
    // Reading this to its end would never finish.
    QTest::newRow("device") << QStringLiteral("/dev/zero");
#ifndef _WIN32
    // Opening a FIFO for reading would wait for a writer; the reader must not.
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    // Where the FIFO can't be created, the row is left out and the test does not fail.
    if (::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0)
        QTest::newRow("FIFO") << fifo;
#endif
}

void TestFileVersion::rejectsFilesWithoutVersionData()
{
    QFETCH(QString, path);
    QCOMPARE(Platform::ReadFileVersionInfo(path).has_value(), false);
}

void TestFileVersion::modificationTime()
{
    const QString path = WriteFile(QStringLiteral("dated"), "x");
    // A whole second in UTC, so neither the local time zone nor a file system with coarse time
    // stamps changes the result.
    const QDateTime stamp(QDate(1999, 6, 1), QTime(12, 0), Qt::UTC);
    QFile file(path);
    // setFileTime needs an open file; ReadWrite opens it without truncating.
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(stamp, QFileDevice::FileModificationTime));
    file.close();

    QCOMPARE(Platform::FileModificationTime(path), std::optional<QDateTime>(stamp));
    QVERIFY(!Platform::FileModificationTime(dir.filePath(QStringLiteral("no such file"))));
}

// Creates a QCoreApplication without a GUI, so no display is needed.
QTEST_GUILESS_MAIN(TestFileVersion)
#include "tst_fileversion.moc"
