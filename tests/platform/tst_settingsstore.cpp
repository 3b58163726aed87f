// The settings store against settings files in temporary folders: which
// stored values count as 32-bit integers, creating the store, and writes that
// fail without harm.

#include "settingsstore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using Platform::SettingsStore;

namespace {

const QString presetName = QStringLiteral("Preset");

QString SettingsFile(const QTemporaryDir &configDir)
{
    return configDir.filePath(QStringLiteral("Quellin/Infuzo.conf"));
}

void WriteFile(const QString &fileName, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), content.size());
}

QByteArray ReadFile(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// All bytes of a literal, embedded zeros included.
template <std::size_t N> QByteArray Bytes(const char (&literal)[N])
{
    return QByteArray(literal, N - 1);
}

// Permissions do not stop the superuser; such cases cannot be shown then.
bool PermissionsApply(const QString &path)
{
    return !QFileInfo(path).isReadable() || !QFileInfo(path).isWritable();
}

} // namespace

class TestSettingsStore : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void readsTheValue_data();
    void readsTheValue();
    void integerVariants_data();
    void integerVariants();

    void firstOpenCreatesTheFile();
    void userStoreLivesInTheConfigFolder();
    void writtenValueReadsBack_data();
    void writtenValueReadsBack();
    void writeKeepsOtherSettings();
    void garbageFileIsReplacedByAValidOne();

    void directoryInPlaceOfTheFile();
    void configFolderIsAFile();
    void unreadableFile();
    void readOnlyConfigFolder();

private:
    QTemporaryDir userConfig;
};

void TestSettingsStore::initTestCase()
{
    // Before any QSettings use: the user's settings path is fixed on first use.
    QVERIFY(userConfig.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(userConfig.path()));
}

void TestSettingsStore::readsTheValue_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("present");
    QTest::addColumn<std::uint32_t>("value");

    QTest::newRow("plain") << QByteArray("[General]\nPreset=240\n") << true << 240u;
    QTest::newRow("without section") << QByteArray("Preset=3584\n") << true << 3584u;
    QTest::newRow("zero") << QByteArray("Preset=0\n") << true << 0u;
    QTest::newRow("beyond the step bounds") << QByteArray("Preset=7200\n") << true << 7200u;
    QTest::newRow("quoted") << QByteArray("Preset=\"16\"\n") << true << 16u;
    QTest::newRow("plus sign") << QByteArray("Preset=+1\n") << true << 1u;
    QTest::newRow("leading zeros") << QByteArray("Preset=000180\n") << true << 180u;
    QTest::newRow("largest unsigned") << QByteArray("Preset=4294967295\n") << true << 0xFFFFFFFFu;
    QTest::newRow("minus one") << QByteArray("Preset=-1\n") << true << 0xFFFFFFFFu;
    QTest::newRow("lowest signed") << QByteArray("Preset=-2147483648\n") << true << 0x80000000u;

    QTest::newRow("empty file") << QByteArray() << false << 0u;
    QTest::newRow("other value only") << QByteArray("Other=5\n") << false << 0u;
    QTest::newRow("other section") << QByteArray("[Window]\nPreset=5\n") << false << 0u;
    QTest::newRow("empty value") << QByteArray("Preset=\n") << false << 0u;
    QTest::newRow("text") << QByteArray("Preset=three minutes\n") << false << 0u;
    QTest::newRow("number and text") << QByteArray("Preset=180s\n") << false << 0u;
    QTest::newRow("fraction") << QByteArray("Preset=180.5\n") << false << 0u;
    QTest::newRow("exponent") << QByteArray("Preset=1e3\n") << false << 0u;
    QTest::newRow("hexadecimal") << QByteArray("Preset=0x10\n") << false << 0u;
    QTest::newRow("sign only") << QByteArray("Preset=-\n") << false << 0u;
    QTest::newRow("list") << QByteArray("Preset=1, 2\n") << false << 0u;
    QTest::newRow("above unsigned") << QByteArray("Preset=4294967296\n") << false << 0u;
    QTest::newRow("below signed") << QByteArray("Preset=-2147483649\n") << false << 0u;
    QTest::newRow("beyond 64 bits") << QByteArray("Preset=123456789012345678901234567890\n") << false << 0u;
    QTest::newRow("byte array") << QByteArray("Preset=@ByteArray(180)\n") << false << 0u;
    QTest::newRow("binary garbage") << Bytes("\xff\xfe\x00\x01Preset\x00=\x80\x81\n\x00\x1b[") << false << 0u;
}

void TestSettingsStore::readsTheValue()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, present);
    QFETCH(std::uint32_t, value);

    QTemporaryDir configDir;
    WriteFile(SettingsFile(configDir), content);
    const SettingsStore store(configDir.path());
    const std::optional<std::uint32_t> read = store.readInteger(presetName);

    QCOMPARE(read.has_value(), present);
    if (present)
        QCOMPARE(*read, value);
    QCOMPARE(ReadFile(SettingsFile(configDir)), content); // reading never rewrites the file
}

void TestSettingsStore::integerVariants_data()
{
    QTest::addColumn<QVariant>("variant");
    QTest::addColumn<bool>("present");
    QTest::addColumn<std::uint32_t>("value");

    QTest::newRow("int") << QVariant(int{-1}) << true << 0xFFFFFFFFu;
    QTest::newRow("unsigned") << QVariant(0xFFFFFFFFu) << true << 0xFFFFFFFFu;
    QTest::newRow("64-bit in range") << QVariant(qlonglong{4294967295LL}) << true << 0xFFFFFFFFu;
    QTest::newRow("64-bit too large") << QVariant(qlonglong{4294967296LL}) << false << 0u;
    QTest::newRow("unsigned 64-bit too large") << QVariant(qulonglong{1ULL << 40}) << false << 0u;
    QTest::newRow("double") << QVariant(180.0) << false << 0u;
    QTest::newRow("bool") << QVariant(true) << false << 0u;
    QTest::newRow("none") << QVariant() << false << 0u;
}

void TestSettingsStore::integerVariants()
{
    QFETCH(QVariant, variant);
    QFETCH(bool, present);
    QFETCH(std::uint32_t, value);

    const std::optional<std::uint32_t> read = Platform::ToInteger32(variant);
    QCOMPARE(read.has_value(), present);
    if (present)
        QCOMPARE(*read, value);
}

void TestSettingsStore::firstOpenCreatesTheFile()
{
    QTemporaryDir configDir;
    const SettingsStore store(configDir.path());

    QVERIFY(!store.readInteger(presetName));
    QVERIFY(QFileInfo(SettingsFile(configDir)).isFile());
    QCOMPARE(store.location(), SettingsFile(configDir));
}

void TestSettingsStore::userStoreLivesInTheConfigFolder()
{
    const QString expected = userConfig.filePath(QStringLiteral("Quellin/Infuzo.conf"));
    {
        SettingsStore store;
        QCOMPARE(store.location(), expected);
        QVERIFY(QFileInfo(expected).isFile());
        QVERIFY(store.writeInteger(presetName, 195));
    }
    QVERIFY(ReadFile(expected).contains("Preset=195"));
}

void TestSettingsStore::writtenValueReadsBack_data()
{
    QTest::addColumn<std::uint32_t>("value");

    QTest::newRow("zero") << 0u;
    QTest::newRow("preset") << 3585u;
    QTest::newRow("top bit set") << 0x80000000u;
    QTest::newRow("all bits set") << 0xFFFFFFFFu;
}

void TestSettingsStore::writtenValueReadsBack()
{
    QFETCH(std::uint32_t, value);

    QTemporaryDir configDir;
    QVERIFY(SettingsStore(configDir.path()).writeInteger(presetName, value));

    const SettingsStore reopened(configDir.path());
    QCOMPARE(reopened.readInteger(presetName), std::optional<std::uint32_t>(value));
}

void TestSettingsStore::writeKeepsOtherSettings()
{
    QTemporaryDir configDir;
    WriteFile(SettingsFile(configDir), "[General]\nPreset=60\nOther=kept\n[Window]\nX=1\n");
    QVERIFY(SettingsStore(configDir.path()).writeInteger(presetName, 75));

    const QByteArray content = ReadFile(SettingsFile(configDir));
    QVERIFY(content.contains("Preset=75"));
    QVERIFY(content.contains("Other=kept"));
    QVERIFY(content.contains("X=1"));
}

void TestSettingsStore::garbageFileIsReplacedByAValidOne()
{
    QTemporaryDir configDir;
    WriteFile(SettingsFile(configDir), Bytes("\xff\xfe\x00\x01garbage\x00\x80"));
    SettingsStore store(configDir.path());
    QVERIFY(!store.readInteger(presetName));
    store.writeInteger(presetName, 210);

    const SettingsStore reopened(configDir.path());
    QCOMPARE(reopened.readInteger(presetName), std::optional<std::uint32_t>(210u));
}

void TestSettingsStore::directoryInPlaceOfTheFile()
{
    QTemporaryDir configDir;
    QVERIFY(QDir().mkpath(SettingsFile(configDir)));
    SettingsStore store(configDir.path());

    QVERIFY(!store.readInteger(presetName));
    QVERIFY(!store.writeInteger(presetName, 195));
    QVERIFY(QFileInfo(SettingsFile(configDir)).isDir());
}

void TestSettingsStore::configFolderIsAFile()
{
    QTemporaryDir configDir;
    WriteFile(configDir.filePath(QStringLiteral("Quellin")), "not a folder");
    SettingsStore store(configDir.path());

    QVERIFY(!store.readInteger(presetName));
    QVERIFY(!store.writeInteger(presetName, 195));
    QCOMPARE(ReadFile(configDir.filePath(QStringLiteral("Quellin"))), QByteArray("not a folder"));
}

void TestSettingsStore::unreadableFile()
{
    QTemporaryDir configDir;
    const QString fileName = SettingsFile(configDir);
    WriteFile(fileName, "Preset=240\n");
    QFile::setPermissions(fileName, QFileDevice::WriteOwner);
    if (!PermissionsApply(fileName))
        QSKIP("file permissions do not apply to this user");

    const SettingsStore store(configDir.path());
    QVERIFY(!store.readInteger(presetName));
}

void TestSettingsStore::readOnlyConfigFolder()
{
    QTemporaryDir configDir;
    const QString folder = configDir.filePath(QStringLiteral("Quellin"));
    WriteFile(SettingsFile(configDir), "Preset=240\n");
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    QFile::setPermissions(SettingsFile(configDir), QFileDevice::ReadOwner);
    const bool applies = PermissionsApply(folder);
    if (applies) {
        SettingsStore store(configDir.path());
        QCOMPARE(store.readInteger(presetName), std::optional<std::uint32_t>(240u));
        QVERIFY(!store.writeInteger(presetName, 195));
    }
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (!applies)
        QSKIP("file permissions do not apply to this user");
    QCOMPARE(ReadFile(SettingsFile(configDir)), QByteArray("Preset=240\n"));
}

QTEST_GUILESS_MAIN(TestSettingsStore)
#include "tst_settingsstore.moc"
