// Saving the settings under faults: every step of the save failing in turn
// (through injected failing calls) leaves the file as it was, with one line
// in the log; locks of other writers, held or left behind; a file the user
// may not write; the temporary files of saves killed half way, which a later
// save removes, and nothing else; and the one line that a save changes in
// the file.

#include "settingsfixture.h"
#include "settingsstore.h"

#include <QDateTime>
#include <QSysInfo>

#include <cerrno>
#include <cstring>

#include <csignal>

#include <sys/file.h>
#include <sys/time.h>
#include <sys/wait.h>

using Platform::SettingsStore;
using namespace SettingsFixture;

namespace {

// The step of a save that fails, with the error it fails with.
enum class Step { none, lock, temporaryFile, write, shortWrite, fsync, close, rename, reserve, mayWrite };

// The system's calls, but for one step that fails. `readOnlyFolder` makes
// creating files in the folder fail as in a folder without write permission.
class FailingCalls : public Platform::FileCalls
{
public:
    FailingCalls(Step failing, int error, bool readOnlyFolder)
        : failing(failing), error(error), readOnlyFolder(readOnlyFolder)
    {
    }

    int open(const char *path, int flags, mode_t mode) override
    {
        const bool creates = (flags & O_CREAT) != 0;
        const bool lock = QByteArray(path).endsWith(".lock");
        if (creates && readOnlyFolder)
            return fail(EACCES);
        if (lock && failing == Step::lock)
            return fail(error);
        if (creates && !lock && failing == Step::temporaryFile)
            return fail(error);
        const int fd = FileCalls::open(path, flags, mode);
        if (!lock)
            dataFile = fd;
        return fd;
    }
    ssize_t writeAt(int fd, const void *data, size_t size, off_t offset) override
    {
        if (fd == dataFile && failing == Step::write)
            return fail(error);
        if (fd == dataFile && failing == Step::shortWrite) {
            if (offset > 0 || size < 2)
                return fail(error);
            return FileCalls::writeAt(fd, data, size / 2, offset);
        }
        return FileCalls::writeAt(fd, data, size, offset);
    }
    int reserve(int fd, off_t length) override
    {
        return failing == Step::reserve ? fail(error) : FileCalls::reserve(fd, length);
    }
    int fsync(int fd) override { return fd == dataFile && failing == Step::fsync ? fail(error) : FileCalls::fsync(fd); }
    int close(int fd) override
    {
        const int closed = FileCalls::close(fd); // the descriptor goes even when close reports an error
        return fd == dataFile && failing == Step::close ? fail(error) : closed;
    }
    int rename(const char *from, const char *to) override
    {
        return failing == Step::rename ? fail(error) : FileCalls::rename(from, to);
    }
    int mayWrite(const char *path) override
    {
        return failing == Step::mayWrite ? fail(error) : FileCalls::mayWrite(path);
    }

private:
    int fail(int code)
    {
        errno = code;
        return -1;
    }

    Step failing;
    int error;
    bool readOnlyFolder;
    int dataFile = -1;
};

// The system's calls, but the save is killed (SIGKILL) once its temporary
// file is written, before it is flushed and renamed over the file.
class KilledCalls : public Platform::FileCalls
{
public:
    int fsync(int fd) override
    {
        ::kill(::getpid(), SIGKILL);
        return FileCalls::fsync(fd);
    }
};

// What stands beside the settings file under a name that may look like a
// save's temporary file.
enum class Beside { deadFile, heldFile, otherUsersFile, folder, link, fifo };

bool MakeBeside(Beside shape, const QString &path, const QString &linkTarget)
{
    switch (shape) {
    case Beside::deadFile:
    case Beside::heldFile:
    case Beside::otherUsersFile: {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write("[General]\nPreset=15\n") != 20)
            return false;
        file.close();
        return shape != Beside::otherUsersFile || ::chown(QFile::encodeName(path).constData(), 65534, 65534) == 0;
    }
    case Beside::folder:
        return QDir().mkdir(path);
    case Beside::link:
        return QFile::link(linkTarget, path);
    case Beside::fifo:
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    }
    return false;
}

// Sets the time a file was last modified, without following a link.
bool SetModified(const QString &path, const QDateTime &when)
{
    const timeval times[2] = {{when.toSecsSinceEpoch(), 0}, {when.toSecsSinceEpoch(), 0}};
    return ::lutimes(QFile::encodeName(path).constData(), times) == 0;
}

// The number of a process that has ended.
pid_t EndedProcess()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

} // namespace

Q_DECLARE_METATYPE(Step)
Q_DECLARE_METATYPE(Beside)

class TestSettingsSave : public QObject
{
    Q_OBJECT

private slots:
    void failedSaveLeavesTheFile_data();
    void failedSaveLeavesTheFile();
    void lockOfAnotherWriter_data();
    void lockOfAnotherWriter();
    void readOnlyFileIsKept_data();
    void readOnlyFileIsKept();
    void deadTemporariesGo_data();
    void deadTemporariesGo();
    void killedSaveIsCleanedUp();
    void generalValueLine_data();
    void generalValueLine();
};

void TestSettingsSave::failedSaveLeavesTheFile_data()
{
    QTest::addColumn<Step>("step");
    QTest::addColumn<int>("error");
    QTest::addColumn<bool>("readOnlyFolder");

    QTest::newRow("lock") << Step::lock << EIO << false;
    QTest::newRow("temporary file") << Step::temporaryFile << ENOSPC << false;
    QTest::newRow("write") << Step::write << ENOSPC << false;
    QTest::newRow("short write, then a full disk") << Step::shortWrite << ENOSPC << false;
    QTest::newRow("flush to the disk") << Step::fsync << EIO << false;
    QTest::newRow("close") << Step::close << EDQUOT << false;
    QTest::newRow("rename") << Step::rename << EIO << false;
    QTest::newRow("read-only folder: reserving the room") << Step::reserve << ENOSPC << true;
    QTest::newRow("read-only folder: write") << Step::write << EIO << true;
}

// The file keeps every byte, nothing is left beside it, and the failure is
// one line in the log.
void TestSettingsSave::failedSaveLeavesTheFile()
{
    QFETCH(Step, step);
    QFETCH(int, error);
    QFETCH(bool, readOnlyFolder);

    QTemporaryDir configDir;
    const QByteArray content("[General]\nPreset=240\nOther=kept\n\n[Window]\nX=1\n");
    WriteFile(SettingsFile(configDir), content);
    FailingCalls calls(step, error, readOnlyFolder);
    bool written = true;
    SettingsLog log;
    {
        SettingsStore store(configDir.path(), calls);
        written = store.writeInteger(presetName, 3585);
        QCOMPARE(store.readInteger(presetName), std::optional<std::uint32_t>(240u));
    }

    QVERIFY(!written);
    QCOMPARE(ReadFile(SettingsFile(configDir)), content);
    QCOMPARE(EntriesOf(configDir.filePath(QStringLiteral("Quellin"))), QStringList{"Infuzo.conf"});
    QCOMPARE(log.lines.size(), 1);
    QVERIFY2(log.lines[0].contains(QString::fromLocal8Bit(std::strerror(error))), qPrintable(log.lines[0]));
    QVERIFY(SettingsStore(configDir.path()).writeInteger(presetName, 3585)); // the same save, without the failure
    QVERIFY(ReadFile(SettingsFile(configDir)).contains("Preset=3585"));
}

void TestSettingsSave::lockOfAnotherWriter_data()
{
    QTest::addColumn<QByteArray>("lockContent");
    QTest::addColumn<int>("ageSeconds");
    QTest::addColumn<bool>("saved");

    const QByteArray host = QSysInfo::machineHostName().toUtf8();
    const QByteArray live = QByteArray::number(qint64{::getppid()});
    const QByteArray ended = QByteArray::number(qint64{EndedProcess()});
    QTest::newRow("held by a running process") << live + "\nother\n" + host + "\n" << 0 << false;
    QTest::newRow("held on another machine") << QByteArray("1\nother\nelsewhere.example\n") << 0 << false;
    QTest::newRow("empty, just made") << QByteArray() << 0 << false;
    QTest::newRow("left by an ended process") << ended + "\nother\n" + host + "\n" << 0 << true;
    QTest::newRow("older than any save") << live + "\nother\n" + host + "\n" << 120 << true;
    QTest::newRow("empty and old") << QByteArray() << 120 << true;
}

// A lock that another writer holds makes the save give up after a short wait
// and leaves the lock alone; a lock left behind is taken over.
void TestSettingsSave::lockOfAnotherWriter()
{
    QFETCH(QByteArray, lockContent);
    QFETCH(int, ageSeconds);
    QFETCH(bool, saved);

    QTemporaryDir configDir;
    const QString fileName = SettingsFile(configDir);
    const QByteArray content("[General]\nPreset=240\n");
    WriteFile(fileName, content);
    const QString lock = fileName + QStringLiteral(".lock");
    WriteFile(lock, lockContent);
    QVERIFY(SetModified(lock, QDateTime::currentDateTimeUtc().addSecs(-ageSeconds)));
    const NodeIdentity lockBefore = Identity(lock);

    SettingsLog log;
    QCOMPARE(SettingsStore(configDir.path()).writeInteger(presetName, 195), saved);

    QCOMPARE(log.lines.size(), saved ? 0 : 1);
    if (saved) {
        QVERIFY(ReadFile(fileName).contains("Preset=195"));
        QCOMPARE(EntriesOf(QFileInfo(fileName).absolutePath()), QStringList{"Infuzo.conf"});
    } else {
        QCOMPARE(ReadFile(fileName), content);
        QCOMPARE(Identity(lock), lockBefore);
        QCOMPARE(ReadFile(lock), lockContent);
    }
}

void TestSettingsSave::readOnlyFileIsKept_data()
{
    QTest::addColumn<bool>("throughTheCheck"); // the check's answer injected, else mode 0444 itself
    QTest::newRow("the check says no") << true;
    QTest::newRow("mode 0444") << false;
}

// A file its owner made read-only is not replaced, though its folder would
// let the save rename a new file over it: one line in the log says so. The
// superuser may write any file, so mode bits show it only to other users;
// the check the save makes is the kernel's (faccessat), injected here.
void TestSettingsSave::readOnlyFileIsKept()
{
    QFETCH(bool, throughTheCheck);

    QTemporaryDir configDir;
    const QString fileName = SettingsFile(configDir);
    const QByteArray content("[General]\nPreset=240\n");
    WriteFile(fileName, content);
    QVERIFY(QFile::setPermissions(fileName, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    if (!throughTheCheck && !PermissionsApply(fileName))
        QSKIP("the superuser may write a read-only file (see the row that injects the check, and e2e_settings)");
    const NodeIdentity before = Identity(fileName);
    FailingCalls calls(throughTheCheck ? Step::mayWrite : Step::none, EACCES, false);

    SettingsLog log;
    QVERIFY(!SettingsStore(configDir.path(), calls).writeInteger(presetName, 195));

    QCOMPARE(ReadFile(fileName), content);
    QCOMPARE(Identity(fileName), before);
    QCOMPARE(EntriesOf(QFileInfo(fileName).absolutePath()), QStringList{"Infuzo.conf"});
    QCOMPARE(log.lines.size(), 1);
    QVERIFY2(log.lines[0].contains("may not write " + fileName), qPrintable(log.lines[0]));
}

void TestSettingsSave::deadTemporariesGo_data()
{
    QTest::addColumn<QString>("name"); // beside Infuzo.conf
    QTest::addColumn<Beside>("shape");
    QTest::addColumn<bool>("removed");

    QTest::newRow("left by a killed save") << "Infuzo.conf.Ab3xYz" << Beside::deadFile << true;
    QTest::newRow("digits and capitals") << "Infuzo.conf.ZZ0099" << Beside::deadFile << true;
    QTest::newRow("held by a live save") << "Infuzo.conf.Ab3xYz" << Beside::heldFile << false;
    QTest::newRow("five letters") << "Infuzo.conf.Ab3xY" << Beside::deadFile << false;
    QTest::newRow("seven letters") << "Infuzo.conf.Ab3xYz7" << Beside::deadFile << false;
    QTest::newRow("not a letter") << "Infuzo.conf.Ab-xYz" << Beside::deadFile << false;
    QTest::newRow("not ASCII") << QString::fromUtf8("Infuzo.conf.Äb3xYz") << Beside::deadFile << false;
    QTest::newRow("another file's") << "Other.conf.Ab3xYz" << Beside::deadFile << false;
    QTest::newRow("the name in another case") << "infuzo.conf.Ab3xYz" << Beside::deadFile << false;
    QTest::newRow("beside the lock's name") << "Infuzo.conf.lock.Ab3xYz" << Beside::deadFile << false;
    QTest::newRow("a folder") << "Infuzo.conf.Ab3xYz" << Beside::folder << false;
    QTest::newRow("a link to a file") << "Infuzo.conf.Ab3xYz" << Beside::link << false;
    QTest::newRow("a FIFO") << "Infuzo.conf.Ab3xYz" << Beside::fifo << false;
    if (::geteuid() == 0)
        QTest::newRow("another user's") << "Infuzo.conf.Ab3xYz" << Beside::otherUsersFile << false;
}

// A save removes what saves killed half way left beside the file, and
// nothing else: no other name, nothing that is not a regular file of this
// user, nothing a live save holds.
void TestSettingsSave::deadTemporariesGo()
{
    QFETCH(QString, name);
    QFETCH(Beside, shape);
    QFETCH(bool, removed);

    QTemporaryDir configDir;
    const QString fileName = SettingsFile(configDir);
    WriteFile(fileName, "[General]\nPreset=240\n");
    const QString folder = QFileInfo(fileName).absolutePath();
    const QString path = QDir(folder).filePath(name);
    const QString linkTarget = configDir.filePath("elsewhere");
    WriteFile(linkTarget, "kept\n");
    QVERIFY(MakeBeside(shape, path, linkTarget));
    const NodeIdentity before = Identity(path);
    // A live save holds a lock on its temporary file until the rename.
    QFile held(path);
    if (shape == Beside::heldFile) {
        QVERIFY(held.open(QIODevice::ReadOnly));
        QVERIFY(::flock(held.handle(), LOCK_EX | LOCK_NB) == 0);
    }

    SettingsLog log;
    bool saved = false;
    QVERIFY(RunsWithoutBlockingOn(path, [&] { saved = SettingsStore(configDir.path()).writeInteger(presetName, 195); }));

    QVERIFY(saved);
    QVERIFY(log.lines.isEmpty());
    QVERIFY(ReadFile(fileName).contains("Preset=195"));
    QCOMPARE(Identity(path), removed ? NodeIdentity() : before);
    QCOMPARE(ReadFile(linkTarget), QByteArray("kept\n"));
    QStringList expected{"Infuzo.conf"};
    if (!removed)
        expected << name;
    expected.sort();
    QCOMPARE(EntriesOf(folder), expected);
}

// A save killed after writing its temporary file, before the rename, leaves
// the file as it was; the next save takes over its lock and removes its
// temporary file.
void TestSettingsSave::killedSaveIsCleanedUp()
{
    QTemporaryDir configDir;
    const QString fileName = SettingsFile(configDir);
    const QByteArray content("[General]\nPreset=240\n");
    WriteFile(fileName, content);
    const QString folder = QFileInfo(fileName).absolutePath();

    const pid_t child = ::fork();
    if (child == 0) {
        KilledCalls calls;
        SettingsStore(configDir.path(), calls).writeInteger(presetName, 60);
        ::_exit(0); // not reached
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    QCOMPARE(ReadFile(fileName), content);
    const QStringList left = EntriesOf(folder);
    QCOMPARE(left.size(), 3); // the file, the lock and the temporary file
    QVERIFY2(left.contains("Infuzo.conf.lock"), qPrintable(left.join(' ')));

    QVERIFY(SettingsStore(configDir.path()).writeInteger(presetName, 195));
    QVERIFY(ReadFile(fileName).contains("Preset=195"));
    QCOMPARE(EntriesOf(folder), QStringList{"Infuzo.conf"});
}

void TestSettingsSave::generalValueLine_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");

    QTest::newRow("empty") << QByteArray() << QByteArray("[General]\nPreset=5\n");
    QTest::newRow("blank lines") << QByteArray("\n\n") << QByteArray("[General]\nPreset=5\n");
    QTest::newRow("as QSettings writes it") << QByteArray("[General]\nPreset=240\n")
                                            << QByteArray("[General]\nPreset=5\n");
    QTest::newRow("among others") << QByteArray("[General]\nA=1\nPreset=240\nB=2\n\n[Window]\nX=1\n")
                                  << QByteArray("[General]\nA=1\nPreset=5\nB=2\n\n[Window]\nX=1\n");
    QTest::newRow("without section") << QByteArray("Preset=240\n[Window]\nX=1\n")
                                     << QByteArray("Preset=5\n[Window]\nX=1\n");
    QTest::newRow("spaces and CRLF") << QByteArray("[General]\r\n  Preset = 240 \r\nA=1\r\n")
                                     << QByteArray("[General]\r\nPreset=5\r\nA=1\r\n");
    QTest::newRow("lower-case section") << QByteArray("[general]\nA=1\n") << QByteArray("[general]\nPreset=5\nA=1\n");
    QTest::newRow("given twice") << QByteArray("Preset=1\n[General]\nPreset=2\n")
                                 << QByteArray("Preset=5\n[General]\nPreset=5\n");
    QTest::newRow("only in another section") << QByteArray("[Window]\nPreset=240\n")
                                             << QByteArray("[General]\nPreset=5\n\n[Window]\nPreset=240\n");
    QTest::newRow("longer name, comment") << QByteArray("[General]\nPresets=1\n;Preset=2\n")
                                          << QByteArray("[General]\nPreset=5\nPresets=1\n;Preset=2\n");
    QTest::newRow("no final newline") << QByteArray("[General]\nPreset=240") << QByteArray("[General]\nPreset=5");
    QTest::newRow("garbage") << Bytes("\xff\xfe\x00\x01garbage\x00\x80")
                             << Bytes("[General]\nPreset=5\n\n\xff\xfe\x00\x01garbage\x00\x80");
}

// The text changes in the one value, and QSettings reads the new value back.
void TestSettingsSave::generalValueLine()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);

    const QByteArray written = Platform::WithGeneralValue(before, "Preset", "5");
    QCOMPARE(written, after);

    QTemporaryDir configDir;
    WriteFile(SettingsFile(configDir), written);
    QCOMPARE(SettingsStore(configDir.path()).readInteger(presetName), std::optional<std::uint32_t>(5u));
}

QTEST_GUILESS_MAIN(TestSettingsSave)
#include "tst_settingssave.moc"
