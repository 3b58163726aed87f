// The settings store against settings files in temporary folders: which
// stored values count as 32-bit integers, creating the store, writes that
// fail without harm, and settings paths and lock files that name something
// other than a regular file (devices, FIFOs, sockets, folders, links).

#include "settingsfixture.h"
#include "settingsstore.h"

#include <QDirIterator>

#include <sys/wait.h>

using Platform::SettingsStore;
using namespace SettingsFixture;

namespace {

// The superuser ignores permissions: the work then runs in a child as
// "nobody", with the folder handed over to that user. Returns the work's result.
bool RunWithPermissionsApplied(const QString &folder, const std::function<bool()> &work)
{
    // An ordinary user is already bound by permissions, so the work runs right here and the folder
    // keeps its owner.
    if (::geteuid() != 0)
        return work();
    constexpr uid_t nobody = 65534;
    // QDir::System brings in sockets, FIFOs and dangling links, which a plain listing leaves out.
    // Links to folders are not followed, so the walk stays inside the folder.
    QDirIterator it(folder, QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    // The walk lists what is below the folder but not the folder itself, so that one changes hands
    // first.
    bool handedOver = ::chown(QFile::encodeName(folder).constData(), nobody, nobody) == 0;
    // lchown changes a link itself and not what it points to. The call stands left of the && so
    // that the remaining entries are still handed over after one has failed.
    while (it.hasNext())
        handedOver = ::lchown(QFile::encodeName(it.next()).constData(), nobody, nobody) == 0 && handedOver;
    // With only part of the tree handed over, a refusal could come from the wrong owner instead of
    // the mode bits under test, so the work does not run at all.
    if (!handedOver)
        return false;
    // Dropping root cannot be undone within a process, hence the child. Whatever the work assigns
    // to captured variables stays in the child's copy of memory; only the exit status comes back.
    const pid_t child = ::fork();
    if (child == 0) {
        // The group goes first, because after setuid the process no longer has the right to change
        // it. The child leaves through _exit, so it does not run the exit handlers or flush the
        // buffers it inherited from the test program.
        const bool dropped = ::setgid(nobody) == 0 && ::setuid(nobody) == 0;
        ::_exit(dropped && work() ? 0 : 1);
    }
    int status = 0;
    // A failed fork gives -1, which waitpid would take as "any child", so that is ruled out first.
    // A child killed by a signal has no exit status and counts as a failure, just like status 1.
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

} // namespace

// Most tests give the store a temporary folder of their own and then look at the files in it
// directly. The tests of the default constructor depend on environment variables instead, which
// the whole process shares.
class TestSettingsStore : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    // Qt Test runs a function ending in _data first and then calls its namesake once for each row
    // added there.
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
    void writableFileInReadOnlyFolder();

    void notARegularFile_data();
    void notARegularFile();
    void linkToARegularFile();
    void linkedFolder();
    void noConfigFolderKnown();

    void lockNotARegularFile_data();
    void lockNotARegularFile();

private:
    // A member, so that the folder outlasts all the tests that may open the user's own store; it
    // is deleted with the test object.
    QTemporaryDir userConfig;
};

// Qt Test calls this once, ahead of the first test, so a default-constructed store lands in the
// temporary folder and not in the real settings of whoever runs the tests.
void TestSettingsStore::initTestCase()
{
    // Before any QSettings use: the user's settings path is fixed on first use.
    QVERIFY(userConfig.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(userConfig.path()));
}

// Rows with `present` false carry 0 only as a filler: readsTheValue does not compare the value
// there. The accepted numbers run from -2147483648 to 4294967295, the signed and unsigned 32-bit
// ranges together.
void TestSettingsStore::readsTheValue_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("present");
    QTest::addColumn<std::uint32_t>("value");

    QTest::newRow("plain") << QByteArray("[General]\nPreset=240\n") << true << 240u;
    QTest::newRow("without section") << QByteArray("Preset=3584\n") << true << 3584u;
    QTest::newRow("zero") << QByteArray("Preset=0\n") << true << 0u;
    // The store checks only that a number fits in 32 bits; any narrower limit is up to its caller.
    QTest::newRow("beyond the step bounds") << QByteArray("Preset=7200\n") << true << 7200u;
    QTest::newRow("quoted") << QByteArray("Preset=\"16\"\n") << true << 16u;
    QTest::newRow("plus sign") << QByteArray("Preset=+1\n") << true << 1u;
    QTest::newRow("leading zeros") << QByteArray("Preset=000180\n") << true << 180u;
    QTest::newRow("largest unsigned") << QByteArray("Preset=4294967295\n") << true << 0xFFFFFFFFu;
    // Negative numbers come back as the same 32 bits read as unsigned: -1 gives 4294967295, and
    // -2147483648 in the next row gives 2147483648.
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
    // QSettings splits an unquoted value at commas into a string list, so there is no single
    // number to take.
    QTest::newRow("list") << QByteArray("Preset=1, 2\n") << false << 0u;
    // One past the top, 2^32: cutting it to 32 bits would give a believable 0, so it has to be
    // refused. Likewise -2147483649 in the next row would turn into 2147483647.
    QTest::newRow("above unsigned") << QByteArray("Preset=4294967296\n") << false << 0u;
    QTest::newRow("below signed") << QByteArray("Preset=-2147483649\n") << false << 0u;
    // Too long for a 64-bit integer as well, so the conversion itself fails, before any check
    // against the 32-bit range.
    QTest::newRow("beyond 64 bits") << QByteArray("Preset=123456789012345678901234567890\n") << false << 0u;
    // This is how QSettings notes down a QByteArray. The variant then holds bytes and not text,
    // and is refused although those bytes are digits.
    QTest::newRow("byte array") << QByteArray("Preset=@ByteArray(180)\n") << false << 0u;
    // The content has zero bytes in it. A QByteArray made from a plain C string would end at the
    // first of them, after two bytes.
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

    // A failed QCOMPARE leaves the test function, so the value below is taken out of the optional
    // only when there is one.
    QCOMPARE(read.has_value(), present);
    if (present)
        QCOMPARE(*read, value);
    QCOMPARE(ReadFile(SettingsFile(configDir)), content); // reading never rewrites the file
}

// Values in a settings file arrive mostly as text, so the numeric variant types are put to
// ToInteger32 directly.
void TestSettingsStore::integerVariants_data()
{
    QTest::addColumn<QVariant>("variant");
    QTest::addColumn<bool>("present");
    QTest::addColumn<std::uint32_t>("value");

    QTest::newRow("int") << QVariant(int{-1}) << true << 0xFFFFFFFFu;
    QTest::newRow("unsigned") << QVariant(0xFFFFFFFFu) << true << 0xFFFFFFFFu;
    QTest::newRow("64-bit in range") << QVariant(qlonglong{4294967295LL}) << true << 0xFFFFFFFFu;
    QTest::newRow("64-bit too large") << QVariant(qlonglong{4294967296LL}) << false << 0u;
    // The low 32 bits of 2^40 are all zero: a conversion that merely cut the number down would
    // report 0 as present.
    QTest::newRow("unsigned 64-bit too large") << QVariant(qulonglong{1ULL << 40}) << false << 0u;
    // The type decides, not the value: 180.0 is a whole number and `true` would convert to 1, yet
    // both are refused.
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

    // A new store has a file but no value in it: "nothing stored" is an empty optional, not 0.
    QVERIFY(!store.readInteger(presetName));
    QVERIFY(QFileInfo(SettingsFile(configDir)).isFile());
}

void TestSettingsStore::userStoreLivesInTheConfigFolder()
{
    const QString expected = userConfig.filePath(QStringLiteral("Quellin/Infuzo.conf"));
    {
        SettingsStore store;
        // Checked before any read or write, so constructing the store must be enough to create
        // both the folder and the file.
        QVERIFY(QFileInfo(expected).isFile());
        QVERIFY(store.writeInteger(presetName, 195));
    }
    // The store is gone by now, so the value has to be in the file itself and not just in memory.
    QVERIFY(ReadFile(expected).contains("Preset=195"));
}

void TestSettingsStore::writtenValueReadsBack_data()
{
    QTest::addColumn<std::uint32_t>("value");

    QTest::newRow("zero") << 0u;
    QTest::newRow("preset") << 3585u;
    // From the top bit on, signed and unsigned text differ: all bits set may be stored as
    // 4294967295 or as -1. The test leaves the form open, since reading accepts either.
    QTest::newRow("top bit set") << 0x80000000u;
    QTest::newRow("all bits set") << 0xFFFFFFFFu;
}

void TestSettingsStore::writtenValueReadsBack()
{
    QFETCH(std::uint32_t, value);

    QTemporaryDir configDir;
    // The temporary store ends with this statement; the one opened below has to get the value from
    // the file.
    QVERIFY(SettingsStore(configDir.path()).writeInteger(presetName, value));

    const SettingsStore reopened(configDir.path());
    QCOMPARE(reopened.readInteger(presetName), std::optional<std::uint32_t>(value));
}

// Looks only for the surviving entries, not for the exact text; generalValueLine in
// tst_settingssave.cpp pins down the layout byte by byte.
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
    // Despite the test's name, the old bytes need not go. The "garbage" row of generalValueLine
    // expects them to stay, behind a new [General] section; what counts here is that the new value
    // can be read back.
    store.writeInteger(presetName, 210);

    const SettingsStore reopened(configDir.path());
    QCOMPARE(reopened.readInteger(presetName), std::optional<std::uint32_t>(210u));
}

void TestSettingsStore::directoryInPlaceOfTheFile()
{
    QTemporaryDir configDir;
    // mkpath turns the last part of the path into a folder too, so Infuzo.conf itself becomes a
    // directory.
    QVERIFY(QDir().mkpath(SettingsFile(configDir)));
    SettingsStore store(configDir.path());

    QVERIFY(!store.readInteger(presetName));
    QVERIFY(!store.writeInteger(presetName, 195));
    QVERIFY(QFileInfo(SettingsFile(configDir)).isDir());
}

void TestSettingsStore::configFolderIsAFile()
{
    QTemporaryDir configDir;
    // The store's folder name is taken by a plain file, so no path below it can be opened or
    // created. The store must neither crash on that nor clear the file away to make room.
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
    // The owner may write but not read, so the file exists and yet cannot be opened for its value.
    QFile::setPermissions(fileName, QFileDevice::WriteOwner);
    // Root reads the file whatever its mode, and would get 240 where the test expects nothing.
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
    // The folder can be entered and listed, but no lock or temporary file can be made in it. With
    // the file read-only as well, writing in place is closed off too, so the save has to fail
    // while reading still works.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    QFile::setPermissions(SettingsFile(configDir), QFileDevice::ReadOwner);
    const bool applies = PermissionsApply(folder);
    if (applies) {
        SettingsStore store(configDir.path());
        QCOMPARE(store.readInteger(presetName), std::optional<std::uint32_t>(240u));
        QVERIFY(!store.writeInteger(presetName, 195));
    }
    // The write permission returns before QSKIP leaves the function, because QTemporaryDir cannot
    // delete entries from a folder that denies writing.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (!applies)
        QSKIP("file permissions do not apply to this user");
    QCOMPARE(ReadFile(SettingsFile(configDir)), QByteArray("Preset=240\n"));
}

void TestSettingsStore::writableFileInReadOnlyFolder()
{
    QTemporaryDir configDir;
    const QString folder = configDir.filePath(QStringLiteral("Quellin"));
    const QString fileName = SettingsFile(configDir);
    WriteFile(fileName, "Preset=240\n");
    // The counterpart of readOnlyConfigFolder: no new file can be made and renamed over the old
    // one, but the file itself can be written, so the save must succeed in place.
    QFile::setPermissions(fileName, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);

    const QString configPath = configDir.path();
    // For root the save happens in a child process, so only its success comes back here; the
    // stored value is read from the file afterwards. The whole temporary folder is handed over,
    // since QTemporaryDir opens it to its owner alone.
    const bool written = RunWithPermissionsApplied(
        configPath, [&configPath] { return SettingsStore(configPath).writeInteger(presetName, 195); });
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    QVERIFY(written);
    QCOMPARE(SettingsStore(configDir.path()).readInteger(presetName), std::optional<std::uint32_t>(195u));
    // One entry means that the save left neither a lock nor a temporary file behind.
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{QStringLiteral("Infuzo.conf")});
}

void TestSettingsStore::notARegularFile_data()
{
    QTest::addColumn<Node>("node");
    QTest::addColumn<bool>("throughLink"); // the settings path is a link to the node

    QTest::newRow("device") << Node::CharDevice << false;
    QTest::newRow("link to a device") << Node::CharDevice << true;
    QTest::newRow("FIFO") << Node::Fifo << false;
    QTest::newRow("link to a FIFO") << Node::Fifo << true;
    QTest::newRow("socket") << Node::Socket << false;
    QTest::newRow("link to a socket") << Node::Socket << true;
    // The same case without a link is directoryInPlaceOfTheFile.
    QTest::newRow("link to a directory") << Node::Directory << true;
    QTest::newRow("dangling link") << Node::Missing << true;
    // The node is itself a link that leads nowhere, so it takes the settings path directly and
    // needs no second link.
    QTest::newRow("loop of links") << Node::LinkLoop << false;
}

// Nothing is read from or written to the node, nothing replaces it or the
// link to it, nothing is created where a dangling link points, and opening
// never waits on a FIFO.
void TestSettingsStore::notARegularFile()
{
    QFETCH(Node, node);
    QFETCH(bool, throughLink);

    QTemporaryDir configDir;
    const QString fileName = SettingsFile(configDir);
    // Only the folder is made; the settings path must stay free for the node or the link.
    QVERIFY(QDir().mkpath(QFileInfo(fileName).absolutePath()));
    const QString target = throughLink ? configDir.filePath(QStringLiteral("target")) : fileName;
    QString reason;
    // A reason means that this machine or user cannot make such a node, which skips the row;
    // failing without a reason is an error of the test.
    if (!MakeNode(node, target, reason)) {
        if (!reason.isEmpty())
            QSKIP(qPrintable(reason));
        QFAIL("cannot create the node");
    }
    if (throughLink)
        QVERIFY(QFile::link(target, fileName));
    // Taken before any store exists, since opening a store may already create a file.
    const NodeIdentity nodeBefore = Identity(target);
    const NodeIdentity pathBefore = Identity(fileName);

    // Starts as true, so that a save that was not carried out cannot pass for one that was
    // refused.
    bool written = true;
    std::optional<std::uint32_t> read;
    QVERIFY(RunsWithoutBlockingOn(target, [&] {
        SettingsStore store(configDir.path());
        read = store.readInteger(presetName);
        written = store.writeInteger(presetName, 195);
        // A second store tries again after the first attempt, which might have changed what lies
        // at the path. The call stands left of the ||, so it runs in any case, and a success of
        // either attempt is kept.
        written = SettingsStore(configDir.path()).writeInteger(presetName, 210) || written;
    }));

    QVERIFY(!read);
    QVERIFY(!written);
    QCOMPARE(Identity(target), nodeBefore);
    QCOMPARE(Identity(fileName), pathBefore);
    const QStringList left =
        QDir(configDir.path())
            .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot | QDir::Hidden);
    // The target appears in the outer folder only if there is a link and something behind it. For
    // a dangling link, a "target" entry would mean that the save had created a file through the
    // link.
    const QStringList expected =
        throughLink && node != Node::Missing ? QStringList{"Quellin", "target"} : QStringList{"Quellin"};
    QCOMPARE(left, expected);
    QCOMPARE(QDir(QFileInfo(fileName).absolutePath())
                 .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{"Infuzo.conf"});
}

// Dotfile managers keep the file elsewhere and link to it: the file there is
// read and updated, and the link stays a link.
void TestSettingsStore::linkToARegularFile()
{
    QTemporaryDir configDir;
    const QString fileName = SettingsFile(configDir);
    // The target's name differs from the link's in its first letter, so a save that puts the
    // link's name into the target's folder would show up in the listing at the end.
    const QString target = configDir.filePath(QStringLiteral("dotfiles/infuzo.conf"));
    WriteFile(target, "[General]\nPreset=240\nOther=kept\n");
    QVERIFY(QDir().mkpath(QFileInfo(fileName).absolutePath()));
    // A relative link counts from the folder that holds it, here Quellin, and not from the working
    // directory of the program.
    QVERIFY(QFile::link(QStringLiteral("../dotfiles/infuzo.conf"), fileName));

    SettingsStore store(configDir.path());
    QCOMPARE(store.readInteger(presetName), std::optional<std::uint32_t>(240u));
    QVERIFY(store.writeInteger(presetName, 195));

    QVERIFY(QFileInfo(fileName).isSymLink());
    QCOMPARE(QFile::symLinkTarget(fileName), QFileInfo(target).canonicalFilePath());
    const QByteArray content = ReadFile(target);
    QVERIFY(content.contains("Preset=195"));
    QVERIFY(content.contains("Other=kept"));
    // The save may use helper files beside the real file, but none may remain there.
    QCOMPARE(QDir(QFileInfo(target).absolutePath()).entryList(QDir::Files | QDir::Hidden),
             QStringList{"infuzo.conf"});
}

// A linked configuration folder is a plain case of links: it works.
void TestSettingsStore::linkedFolder()
{
    QTemporaryDir configDir;
    QVERIFY(QDir().mkpath(configDir.filePath(QStringLiteral("elsewhere"))));
    QVERIFY(QFile::link(configDir.filePath(QStringLiteral("elsewhere")),
                        configDir.filePath(QStringLiteral("Quellin"))));

    // The folder behind the link is still empty, so the store has to create its file through the
    // link.
    QVERIFY(SettingsStore(configDir.path()).writeInteger(presetName, 195));
    QVERIFY(ReadFile(configDir.filePath(QStringLiteral("elsewhere/Infuzo.conf"))).contains("Preset=195"));
}

void TestSettingsStore::noConfigFolderKnown()
{
    // The variables belong to the whole process and later tests need them. Between here and their
    // return the results are only collected, because a failing QVERIFY would leave the function
    // with them still unset.
    const QByteArray home = qgetenv("HOME");
    const QByteArray xdg = qgetenv("XDG_CONFIG_HOME");
    // Without HOME, Qt takes the root directory as the home folder, so a careless fallback would
    // land here. A folder that was there before the test says nothing about the store.
    const bool rootConfigExisted = QFileInfo::exists(QStringLiteral("/.config/Quellin"));
    qunsetenv("HOME");
    qunsetenv("XDG_CONFIG_HOME");
    bool written = true;
    {
        SettingsStore store;
        written = store.writeInteger(presetName, 195);
    }
    qputenv("XDG_CONFIG_HOME", "relative/config"); // not absolute: ignored like a missing one
    const bool writtenRelative = SettingsStore().writeInteger(presetName, 195);
    qputenv("HOME", home);
    qputenv("XDG_CONFIG_HOME", xdg);

    QVERIFY(!written);
    QVERIFY(!writtenRelative);
    // Had the relative path been used, it would have started in the current directory.
    QVERIFY(!QFileInfo::exists(QStringLiteral("relative")));
    if (!rootConfigExisted)
        QVERIFY(!QFileInfo::exists(QStringLiteral("/.config/Quellin")));
}

void TestSettingsStore::lockNotARegularFile_data()
{
    QTest::addColumn<Node>("node");
    QTest::addColumn<bool>("throughLink"); // the lock file is a link to the node

    QTest::newRow("FIFO") << Node::Fifo << false;
    QTest::newRow("link to a FIFO") << Node::Fifo << true;
    QTest::newRow("directory") << Node::Directory << false;
    QTest::newRow("socket") << Node::Socket << false;
    QTest::newRow("device") << Node::CharDevice << false;
    // Stricter than for the settings file, where linkToARegularFile expects a link to be followed:
    // a lock must be a regular file itself.
    QTest::newRow("link to a regular file") << Node::RegularFile << true;
    // Opening such a path to create it would make the file the link points to, outside the
    // settings folder.
    QTest::newRow("dangling link") << Node::Missing << true;
    QTest::newRow("loop of links") << Node::LinkLoop << false;
}

// Qt's own lock waits on a FIFO for ever, loops on a folder and deletes a
// link. Here the save gives up at once: the settings file, the lock and
// what it leads to stay as they were, and nothing else is made.
void TestSettingsStore::lockNotARegularFile()
{
    QFETCH(Node, node);
    QFETCH(bool, throughLink);

    QTemporaryDir configDir;
    const QString fileName = SettingsFile(configDir);
    const QByteArray content("[General]\nPreset=240\n");
    WriteFile(fileName, content);
    const QString lock = fileName + QStringLiteral(".lock");
    const QString target = throughLink ? configDir.filePath(QStringLiteral("target")) : lock;
    QString reason;
    if (!MakeNode(node, target, reason)) {
        if (!reason.isEmpty())
            QSKIP(qPrintable(reason));
        QFAIL("cannot create the node");
    }
    if (throughLink)
        QVERIFY(QFile::link(target, lock));
    const NodeIdentity lockBefore = Identity(lock);
    const NodeIdentity targetBefore = Identity(target);
    // Listed once the node and its link are in place, so any difference later comes from the save.
    const QStringList entriesBefore = EntriesOf(configDir.path());

    bool written = true;
    SettingsLog log;
    QVERIFY(RunsWithoutBlockingOn(target, [&] { written = SettingsStore(configDir.path()).writeInteger(presetName, 195); }));

    QVERIFY(!written);
    // The refusal is reported once, not once per attempt to get the lock.
    QCOMPARE(log.lines.size(), 1);
    QCOMPARE(ReadFile(fileName), content);
    QCOMPARE(Identity(lock), lockBefore);
    QCOMPARE(Identity(target), targetBefore);
    QCOMPARE(EntriesOf(configDir.path()), entriesBefore);
    // The lock's entry is the one the test put there; a temporary file would be a third name.
    QCOMPARE(EntriesOf(QFileInfo(fileName).absolutePath()), (QStringList{"Infuzo.conf", "Infuzo.conf.lock"}));
    // A lock's content is text naming its holder; had the save written it through the link, these
    // bytes would have changed.
    if (node == Node::RegularFile)
        QCOMPARE(ReadFile(target), QByteArray("kept\n"));
}

// The guiless main creates only a QCoreApplication, so these tests need no display. The .moc file
// is included because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestSettingsStore)
#include "tst_settingsstore.moc"
