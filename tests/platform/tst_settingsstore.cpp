// The settings store against settings files in temporary folders: which
// stored values count as 32-bit integers, creating the store, writes that
// fail without harm (in every step of the save, through injected failing
// calls), settings paths and lock files that name something other than a
// regular file (devices, FIFOs, sockets, folders, links), and locks held or
// left behind by other writers.

#include "settingsstore.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSettings>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/time.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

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

// What lstat sees of a path: enough to tell whether it was replaced.
struct NodeIdentity {
    bool exists = false;
    mode_t mode = 0;
    ino_t inode = 0;
    dev_t device = 0;
    friend bool operator==(const NodeIdentity &a, const NodeIdentity &b)
    {
        return a.exists == b.exists && a.mode == b.mode && a.inode == b.inode && a.device == b.device;
    }
};

NodeIdentity Identity(const QString &path)
{
    struct stat st {
    };
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return {true, st.st_mode, st.st_ino, st.st_rdev};
}

// The hostile things that can stand where the settings file belongs.
enum class Node { CharDevice, Fifo, Socket, Directory, Missing, LinkLoop, RegularFile };

// Creates the node; false (with a reason) when this system does not allow it.
bool MakeNode(Node node, const QString &path, QString &reason)
{
    const QByteArray name = QFile::encodeName(path);
    switch (node) {
    case Node::CharDevice:
        // The null device's numbers: harmless should anything write to it.
        if (::mknod(name.constData(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
            reason = QStringLiteral("mknod is not permitted here");
            return false;
        }
        return true;
    case Node::Fifo:
        return ::mkfifo(name.constData(), 0666) == 0;
    case Node::Socket: {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (name.size() >= qsizetype(sizeof address.sun_path)) {
            reason = QStringLiteral("temporary path too long for a socket");
            return false;
        }
        std::copy(name.begin(), name.end(), address.sun_path);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
        if (fd >= 0)
            ::close(fd);
        return bound;
    }
    case Node::Directory:
        return QDir().mkpath(path);
    case Node::Missing:
        return true;
    case Node::LinkLoop:
        return QFile::link(path, path);
    case Node::RegularFile: {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write("kept\n") == 5;
    }
    }
    return false;
}

QStringList EntriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot | QDir::Hidden);
}

// Counts the lines logged in the settings' category while it lives.
class SettingsLog
{
public:
    SettingsLog()
    {
        current = this;
        previous = qInstallMessageHandler(&SettingsLog::handle);
    }
    ~SettingsLog()
    {
        qInstallMessageHandler(previous);
        current = nullptr;
    }
    SettingsLog(const SettingsLog &) = delete;
    SettingsLog &operator=(const SettingsLog &) = delete;

    QStringList lines;

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (current && qstrcmp(context.category, "infuzo.settings") == 0)
            current->lines << message;
        else if (current && current->previous)
            current->previous(type, context, message);
    }
    static inline SettingsLog *current = nullptr;
    QtMessageHandler previous = nullptr;
};

// The step of a save that fails, with the error it fails with.
enum class Step { none, lock, temporaryFile, write, shortWrite, fsync, close, rename, reserve };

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

// Runs the work while watching the FIFO: should the work block opening it,
// a writer opens and closes the FIFO after a while so that the work ends
// instead of hanging the test. True when the work never blocked.
bool RunsWithoutBlockingOn(const QString &fifo, const std::function<void()> &work)
{
    std::atomic<bool> done{false};
    std::atomic<bool> rescued{false};
    std::thread watcher([&] {
        const QByteArray name = QFile::encodeName(fifo);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (!done) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (std::chrono::steady_clock::now() < deadline)
                continue;
            // Succeeds only while a reader waits on the FIFO.
            const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                rescued = true;
                ::close(fd);
            }
        }
    });
    work();
    done = true;
    watcher.join();
    return !rescued;
}

// The superuser ignores permissions: the work then runs in a child as
// "nobody", with the folder handed over to that user. Returns the work's result.
bool RunWithPermissionsApplied(const QString &folder, const std::function<bool()> &work)
{
    if (::geteuid() != 0)
        return work();
    constexpr uid_t nobody = 65534;
    QDirIterator it(folder, QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    bool handedOver = ::chown(QFile::encodeName(folder).constData(), nobody, nobody) == 0;
    while (it.hasNext())
        handedOver = ::lchown(QFile::encodeName(it.next()).constData(), nobody, nobody) == 0 && handedOver;
    if (!handedOver)
        return false;
    const pid_t child = ::fork();
    if (child == 0) {
        const bool dropped = ::setgid(nobody) == 0 && ::setuid(nobody) == 0;
        ::_exit(dropped && work() ? 0 : 1);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

} // namespace

Q_DECLARE_METATYPE(Node)
Q_DECLARE_METATYPE(Step)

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
    void writableFileInReadOnlyFolder();

    void notARegularFile_data();
    void notARegularFile();
    void linkToARegularFile();
    void linkedFolder();
    void noConfigFolderKnown();

    void failedSaveLeavesTheFile_data();
    void failedSaveLeavesTheFile();
    void lockNotARegularFile_data();
    void lockNotARegularFile();
    void lockOfAnotherWriter_data();
    void lockOfAnotherWriter();
    void generalValueLine_data();
    void generalValueLine();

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

void TestSettingsStore::writableFileInReadOnlyFolder()
{
    QTemporaryDir configDir;
    const QString folder = configDir.filePath(QStringLiteral("Quellin"));
    const QString fileName = SettingsFile(configDir);
    WriteFile(fileName, "Preset=240\n");
    QFile::setPermissions(fileName, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);

    const QString configPath = configDir.path();
    const bool written = RunWithPermissionsApplied(
        configPath, [&configPath] { return SettingsStore(configPath).writeInteger(presetName, 195); });
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    QVERIFY(written);
    QCOMPARE(SettingsStore(configDir.path()).readInteger(presetName), std::optional<std::uint32_t>(195u));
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
    QTest::newRow("link to a directory") << Node::Directory << true;
    QTest::newRow("dangling link") << Node::Missing << true;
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
    QVERIFY(QDir().mkpath(QFileInfo(fileName).absolutePath()));
    const QString target = throughLink ? configDir.filePath(QStringLiteral("target")) : fileName;
    QString reason;
    if (!MakeNode(node, target, reason)) {
        if (!reason.isEmpty())
            QSKIP(qPrintable(reason));
        QFAIL("cannot create the node");
    }
    if (throughLink)
        QVERIFY(QFile::link(target, fileName));
    const NodeIdentity nodeBefore = Identity(target);
    const NodeIdentity pathBefore = Identity(fileName);

    bool written = true;
    std::optional<std::uint32_t> read;
    QVERIFY(RunsWithoutBlockingOn(target, [&] {
        SettingsStore store(configDir.path());
        read = store.readInteger(presetName);
        written = store.writeInteger(presetName, 195);
        written = SettingsStore(configDir.path()).writeInteger(presetName, 210) || written;
    }));

    QVERIFY(!read);
    QVERIFY(!written);
    QCOMPARE(Identity(target), nodeBefore);
    QCOMPARE(Identity(fileName), pathBefore);
    const QStringList left =
        QDir(configDir.path())
            .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot | QDir::Hidden);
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
    const QString target = configDir.filePath(QStringLiteral("dotfiles/infuzo.conf"));
    WriteFile(target, "[General]\nPreset=240\nOther=kept\n");
    QVERIFY(QDir().mkpath(QFileInfo(fileName).absolutePath()));
    QVERIFY(QFile::link(QStringLiteral("../dotfiles/infuzo.conf"), fileName));

    SettingsStore store(configDir.path());
    QCOMPARE(store.readInteger(presetName), std::optional<std::uint32_t>(240u));
    QVERIFY(store.writeInteger(presetName, 195));

    QVERIFY(QFileInfo(fileName).isSymLink());
    QCOMPARE(QFile::symLinkTarget(fileName), QFileInfo(target).canonicalFilePath());
    const QByteArray content = ReadFile(target);
    QVERIFY(content.contains("Preset=195"));
    QVERIFY(content.contains("Other=kept"));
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

    QVERIFY(SettingsStore(configDir.path()).writeInteger(presetName, 195));
    QVERIFY(ReadFile(configDir.filePath(QStringLiteral("elsewhere/Infuzo.conf"))).contains("Preset=195"));
}

void TestSettingsStore::noConfigFolderKnown()
{
    const QByteArray home = qgetenv("HOME");
    const QByteArray xdg = qgetenv("XDG_CONFIG_HOME");
    const bool rootConfigExisted = QFileInfo::exists(QStringLiteral("/.config/Quellin"));
    qunsetenv("HOME");
    qunsetenv("XDG_CONFIG_HOME");
    bool written = true;
    QString location = QStringLiteral("unset");
    {
        SettingsStore store;
        location = store.location();
        written = store.writeInteger(presetName, 195);
    }
    qputenv("XDG_CONFIG_HOME", "relative/config"); // not absolute: ignored like a missing one
    const bool writtenRelative = SettingsStore().writeInteger(presetName, 195);
    qputenv("HOME", home);
    qputenv("XDG_CONFIG_HOME", xdg);

    QVERIFY(location.isEmpty());
    QVERIFY(!written);
    QVERIFY(!writtenRelative);
    QVERIFY(!QFileInfo::exists(QStringLiteral("relative")));
    if (!rootConfigExisted)
        QVERIFY(!QFileInfo::exists(QStringLiteral("/.config/Quellin")));
}

void TestSettingsStore::failedSaveLeavesTheFile_data()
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
void TestSettingsStore::failedSaveLeavesTheFile()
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

void TestSettingsStore::lockNotARegularFile_data()
{
    QTest::addColumn<Node>("node");
    QTest::addColumn<bool>("throughLink"); // the lock file is a link to the node

    QTest::newRow("FIFO") << Node::Fifo << false;
    QTest::newRow("link to a FIFO") << Node::Fifo << true;
    QTest::newRow("directory") << Node::Directory << false;
    QTest::newRow("socket") << Node::Socket << false;
    QTest::newRow("device") << Node::CharDevice << false;
    QTest::newRow("link to a regular file") << Node::RegularFile << true;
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
    const QStringList entriesBefore = EntriesOf(configDir.path());

    bool written = true;
    SettingsLog log;
    QVERIFY(RunsWithoutBlockingOn(target, [&] { written = SettingsStore(configDir.path()).writeInteger(presetName, 195); }));

    QVERIFY(!written);
    QCOMPARE(log.lines.size(), 1);
    QCOMPARE(ReadFile(fileName), content);
    QCOMPARE(Identity(lock), lockBefore);
    QCOMPARE(Identity(target), targetBefore);
    QCOMPARE(EntriesOf(configDir.path()), entriesBefore);
    QCOMPARE(EntriesOf(QFileInfo(fileName).absolutePath()), (QStringList{"Infuzo.conf", "Infuzo.conf.lock"}));
    if (node == Node::RegularFile)
        QCOMPARE(ReadFile(target), QByteArray("kept\n"));
}

void TestSettingsStore::lockOfAnotherWriter_data()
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
void TestSettingsStore::lockOfAnotherWriter()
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

void TestSettingsStore::generalValueLine_data()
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
void TestSettingsStore::generalValueLine()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);

    const QByteArray written = Platform::WithGeneralValue(before, "Preset", "5");
    QCOMPARE(written, after);

    QTemporaryDir configDir;
    WriteFile(SettingsFile(configDir), written);
    QCOMPARE(SettingsStore(configDir.path()).readInteger(presetName), std::optional<std::uint32_t>(5u));
}

QTEST_GUILESS_MAIN(TestSettingsStore)
#include "tst_settingsstore.moc"
