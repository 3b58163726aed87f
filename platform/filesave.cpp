#include "filesave.h"

#include "filekind.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSysInfo>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

namespace Platform {

int FileCalls::open(const char *path, int flags, mode_t mode)
{
    return ::open(path, flags, mode);
}

ssize_t FileCalls::writeAt(int fd, const void *data, size_t size, off_t offset)
{
    return ::pwrite(fd, data, size, offset);
}

int FileCalls::reserve(int fd, off_t length)
{
#ifdef FALLOC_FL_KEEP_SIZE
    // The blocks without the size: a failure later leaves the length as it was.
    if (::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, length) == 0)
        return 0;
    if (errno != EOPNOTSUPP)
        return -1;
#endif
    const int error = ::posix_fallocate(fd, 0, length); // returns the error instead of setting errno
    if (error == 0)
        return 0;
    errno = error;
    return -1;
}

int FileCalls::truncate(int fd, off_t length)
{
    return ::ftruncate(fd, length);
}

int FileCalls::fsync(int fd)
{
    return ::fsync(fd);
}

int FileCalls::close(int fd)
{
    return ::close(fd);
}

int FileCalls::rename(const char *from, const char *to)
{
    return ::rename(from, to);
}

int FileCalls::unlink(const char *path)
{
    return ::unlink(path);
}

int FileCalls::mayWrite(const char *path)
{
    return ::faccessat(AT_FDCWD, path, W_OK, AT_EACCESS);
}

FileCalls &SystemFileCalls()
{
    static FileCalls calls;
    return calls;
}

namespace {

// Qt's QLockFile counts a lock this old as left behind, whoever holds it.
constexpr qint64 staleLockMilliseconds = 30000;
constexpr qint64 largestFileRead = 16 * 1024 * 1024;

QString Failure(const char *step, const QString &path, int error)
{
    return QStringLiteral("%1 %2: %3").arg(QLatin1String(step), path, QString::fromLocal8Bit(std::strerror(error)));
}

bool FolderIsReadOnly(int error)
{
    return error == EACCES || error == EPERM || error == EROFS;
}

// The path is a regular file itself, not a link to one.
bool IsPlainRegularFile(const QString &path)
{
    return KindOfPath(path) == FileKind::RegularFile && !QFileInfo(path).isSymLink();
}

// Writes all of the data from the start of the file, going on after short writes.
bool WriteAll(FileCalls &calls, int fd, const QByteArray &data)
{
    qsizetype done = 0;
    while (done < data.size()) {
        const ssize_t written =
            calls.writeAt(fd, data.constData() + done, static_cast<size_t>(data.size() - done), done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = ENOSPC;
            return false;
        }
        done += written;
    }
    return true;
}

// Closes the file once; a failure of close counts as a failed write (the
// data of network file systems is often sent only then).
class OpenFile
{
public:
    OpenFile(FileCalls &calls, int fd) : calls(calls), fd(fd) {}
    ~OpenFile()
    {
        if (fd >= 0)
            calls.close(fd);
    }
    OpenFile(const OpenFile &) = delete;
    OpenFile &operator=(const OpenFile &) = delete;

    bool close()
    {
        if (fd < 0)
            return true;
        return calls.close(std::exchange(fd, -1)) == 0;
    }

private:
    FileCalls &calls;
    int fd;
};

QByteArray LockFileContent()
{
    const QString program = QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).fileName();
    return QByteArray::number(qint64{::getpid()}) + '\n' + program.toUtf8() + '\n' +
           QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() + '\n' +
           QSysInfo::bootUniqueId() + '\n';
}

// A lock left behind: its process on this machine is gone, or it is older
// than any save takes.
bool IsStaleLock(const QString &lockName)
{
    QByteArray content;
    if (ReadRegularFile(lockName, content)) {
        const QList<QByteArray> lines = content.split('\n');
        bool isNumber = false;
        const qint64 pid = lines.value(0).toLongLong(&isNumber);
        const bool thisMachine = lines.value(2) == QSysInfo::machineHostName().toUtf8();
        if (isNumber && pid > 0 && thisMachine && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
            return true;
    }
    const QDateTime modified = QFileInfo(lockName).lastModified();
    return modified.isValid() && qAbs(modified.msecsTo(QDateTime::currentDateTime())) > staleLockMilliseconds;
}

// The lock file beside the saved file, held while this object lives.
class SaveLock
{
public:
    enum class State { held, folderReadOnly, failed };

    SaveLock(FileCalls &calls, const QString &fileName, std::chrono::milliseconds wait)
        : calls(calls), lockName(fileName + QStringLiteral(".lock")), name(QFile::encodeName(lockName))
    {
        acquire(QDeadlineTimer(wait));
    }
    ~SaveLock()
    {
        if (state == State::held)
            calls.unlink(name.constData());
    }
    SaveLock(const SaveLock &) = delete;
    SaveLock &operator=(const SaveLock &) = delete;

    State result() const { return state; }
    QString failure() const { return why; }

private:
    void acquire(QDeadlineTimer deadline)
    {
        for (bool first = true;; first = false) {
            if (!first && deadline.hasExpired()) {
                fail(QStringLiteral("%1 is held by another program").arg(lockName));
                return;
            }
            const FileKind kind = KindOfPath(lockName);
            if (kind == FileKind::Missing) {
                if (tryCreate())
                    return;
                continue;
            }
            if (!IsPlainRegularFile(lockName)) {
                const QString what = QFileInfo(lockName).isSymLink() ? QStringLiteral("a symbolic link")
                                                                     : DescribeKind(kind);
                fail(QStringLiteral("the lock file %1 is %2").arg(lockName, what));
                return;
            }
            if (IsStaleLock(lockName)) {
                if (calls.unlink(name.constData()) != 0 && errno != ENOENT) {
                    fail(Failure("removing the stale lock file", lockName, errno));
                    return;
                }
                continue;
            }
            QThread::msleep(20);
        }
    }

    // True when done, held or failed; false when someone else made the
    // lock file first.
    bool tryCreate()
    {
        const int fd = calls.open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0) {
            if (errno == EEXIST)
                return false;
            if (FolderIsReadOnly(errno))
                state = State::folderReadOnly;
            else
                fail(Failure("creating the lock file", lockName, errno));
            return true;
        }
        state = State::held;
        OpenFile lock(calls, fd);
        // Only a check for locks left behind reads this: an empty lock (a
        // full disk) still locks.
        WriteAll(calls, fd, LockFileContent());
        return true;
    }

    void fail(const QString &reason)
    {
        state = State::failed;
        why = reason;
    }

    FileCalls &calls;
    const QString lockName;
    const QByteArray name;
    State state = State::failed;
    QString why;
};

constexpr char temporaryLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr int temporaryLetterCount = 6;

QString TemporaryNameFor(const QString &fileName)
{
    QString name = fileName + QLatin1Char('.');
    for (int i = 0; i < temporaryLetterCount; ++i)
        name += QLatin1Char(
            temporaryLetters[QRandomGenerator::global()->bounded(int(sizeof temporaryLetters - 1))]);
    return name;
}

// A name TemporaryNameFor gives, for the file of that name in the same folder.
bool IsTemporaryName(const QString &name, const QString &savedName)
{
    if (name.size() != savedName.size() + 1 + temporaryLetterCount || !name.startsWith(savedName) ||
        name[savedName.size()] != u'.')
        return false;
    const QStringView letters = QStringView(name).mid(savedName.size() + 1);
    return std::all_of(letters.begin(), letters.end(),
                       [](QChar c) { return QLatin1String(temporaryLetters).contains(c); });
}

bool SameNode(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Removes one temporary file if a killed save left it: a regular file of
// this user, not a link, on which no live save holds its lock. It is opened
// without following links or blocking, and removed only while this process
// holds the lock on the very file that still has that name.
void RemoveIfDead(FileCalls &calls, const QByteArray &path)
{
    struct stat named {
    };
    if (::lstat(path.constData(), &named) != 0 || !S_ISREG(named.st_mode) || named.st_uid != ::geteuid())
        return;
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat opened {
    };
    struct stat still {
    };
    if (::fstat(fd, &opened) == 0 && SameNode(opened, named) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::lstat(path.constData(), &still) == 0 && SameNode(still, opened))
        calls.unlink(path.constData());
    ::close(fd); // and with it the lock
}

// The temporary files of earlier saves of the file that were killed before
// their rename. Called with the save lock held.
void RemoveDeadTemporaries(FileCalls &calls, const QString &fileName)
{
    const QFileInfo saved(fileName);
    const QDir folder = saved.absoluteDir();
    for (const QString &name : folder.entryList(QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot))
        if (IsTemporaryName(name, saved.fileName()))
            RemoveIfDead(calls, QFile::encodeName(folder.filePath(name)));
}

enum class Written { saved, folderReadOnly, failed };

// The new content in a fresh file beside the old one, on the disk, then
// renamed over it. The temporary file goes again on any failure.
Written WriteThroughTemporary(FileCalls &calls, const QString &fileName, const QByteArray &content, mode_t mode,
                              QString &failure)
{
    QString temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temporary = TemporaryNameFor(fileName);
        fd = calls.open(QFile::encodeName(temporary).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                        0600);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        if (FolderIsReadOnly(errno))
            return Written::folderReadOnly;
        failure = Failure("creating", temporary, errno);
        return Written::failed;
    }
    const QByteArray temporaryName = QFile::encodeName(temporary);
    OpenFile file(calls, fd);
    // Held until the file is closed: a later save sees that this one lives.
    ::flock(fd, LOCK_EX | LOCK_NB);
    ::fchmod(fd, mode); // the old file's permissions; the owner's own are enough to go on
    const char *failedStep = nullptr;
    if (!WriteAll(calls, fd, content))
        failedStep = "writing";
    else if (calls.fsync(fd) != 0)
        failedStep = "flushing";
    else if (!file.close())
        failedStep = "closing";
    else if (calls.rename(temporaryName.constData(), QFile::encodeName(fileName).constData()) != 0)
        failedStep = "replacing the file with";
    if (failedStep) {
        failure = Failure(failedStep, temporary, errno);
        file.close();
        calls.unlink(temporaryName.constData());
        return Written::failed;
    }
    return Written::saved;
}

// For a file whose folder is not writable: the room is reserved before the
// first byte of the old content is overwritten.
bool WriteInPlace(FileCalls &calls, const QString &fileName, const QByteArray &content, QString &failure)
{
    const int fd = calls.open(QFile::encodeName(fileName).constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0);
    if (fd < 0) {
        failure = Failure("opening", fileName, errno);
        return false;
    }
    OpenFile file(calls, fd);
    struct stat st {
    };
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        failure = QStringLiteral("%1 is no longer a regular file").arg(fileName);
        return false;
    }
    const auto size = static_cast<off_t>(content.size());
    if (size > 0 && calls.reserve(fd, size) != 0) {
        failure = Failure("reserving room in", fileName, errno);
    } else if (!WriteAll(calls, fd, content)) {
        failure = Failure("writing", fileName, errno);
        // The length it had, should reserving have grown it.
        [[maybe_unused]] const int restored = ::ftruncate(fd, st.st_size);
    } else if (calls.truncate(fd, size) != 0) {
        failure = Failure("truncating", fileName, errno);
    } else if (calls.fsync(fd) != 0) {
        failure = Failure("flushing", fileName, errno);
    } else if (!file.close()) {
        failure = Failure("closing", fileName, errno);
    } else {
        return true;
    }
    return false;
}

mode_t PermissionsOf(const QString &fileName)
{
    struct stat st {
    };
    return ::stat(QFile::encodeName(fileName).constData(), &st) == 0 ? st.st_mode & 07777 : mode_t{0600};
}

// The rename itself on the disk; a failure here loses nothing that a
// crash before it would not.
void SyncFolderOf(const QString &fileName)
{
    const int fd = ::open(QFile::encodeName(QFileInfo(fileName).absolutePath()).constData(),
                          O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

SaveOutcome SaveFileContent(const QString &fileName, const QByteArray &content, FileCalls &calls,
                            std::chrono::milliseconds lockWait)
{
    if (!IsPlainRegularFile(fileName))
        return {false, QStringLiteral("%1 is not a regular file").arg(fileName)};
    // The rename would replace a file that its owner keeps read-only.
    if (calls.mayWrite(QFile::encodeName(fileName).constData()) != 0)
        return {false, Failure("may not write", fileName, errno) + QStringLiteral("; the file is left as it is")};
    const SaveLock lock(calls, fileName, lockWait);
    if (lock.result() == SaveLock::State::failed)
        return {false, lock.failure()};

    QString failure;
    if (lock.result() == SaveLock::State::held) {
        RemoveDeadTemporaries(calls, fileName);
        switch (WriteThroughTemporary(calls, fileName, content, PermissionsOf(fileName), failure)) {
        case Written::saved:
            SyncFolderOf(fileName);
            return {true, {}};
        case Written::failed:
            return {false, failure};
        case Written::folderReadOnly:
            break;
        }
    }
    if (WriteInPlace(calls, fileName, content, failure))
        return {true, {}};
    return {false, failure};
}

bool ReadRegularFile(const QString &fileName, QByteArray &content)
{
    // Opening a FIFO for reading without O_NONBLOCK waits for a writer.
    const int fd = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {
    };
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= largestFileRead;
    content.clear();
    char buffer[4096];
    while (ok) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            ok = got == 0;
            break;
        }
        content.append(buffer, got);
        ok = content.size() <= largestFileRead;
    }
    ::close(fd);
    return ok;
}

} // namespace Platform
