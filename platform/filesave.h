#pragma once
// Replacing the whole content of a small file so that a failure in any step
// (a full disk, an I/O error, a lock that cannot be had) leaves the old file
// as it was: the new content goes to a temporary file beside it, is flushed
// to the disk and only then renamed over the old one. Writers take the lock
// file <file>.lock beside it, in the way Qt's QLockFile does, so that other
// programs writing the file through QSettings keep out meanwhile. Nothing is
// opened that is not a regular file, so a FIFO never blocks. What a save
// deletes is what it created itself, and the temporary files of saves of the
// same file that were killed half way (see SaveFileContent).

#include <QByteArray>
#include <QString>

#include <chrono>
#include <sys/types.h>

namespace Platform {

// The system calls a save makes, each with its usual result (-1 and errno on
// failure), so that a test can make any one of them fail.
class FileCalls
{
public:
    virtual ~FileCalls() = default;
    virtual int open(const char *path, int flags, mode_t mode);
    virtual ssize_t writeAt(int fd, const void *data, size_t size, off_t offset);
    // Reserves the room for the first `length` bytes.
    virtual int reserve(int fd, off_t length);
    virtual int truncate(int fd, off_t length);
    virtual int fsync(int fd);
    virtual int close(int fd);
    virtual int rename(const char *from, const char *to);
    virtual int unlink(const char *path);
    // Whether this process may write the file, as the kernel decides it for
    // the effective user (the superuser may write a read-only file).
    virtual int mayWrite(const char *path);
};

// The operating system's own calls.
FileCalls &SystemFileCalls();

// How long a save waits for another writer's lock before it gives up.
constexpr std::chrono::milliseconds saveLockWait{800};

struct SaveOutcome {
    bool saved = false;
    QString failure; // what failed and why, for the log, when not saved
};

// Replaces the content of the regular file `fileName` (no link: its target's
// path). A file the user may not write (mode 0444) is left as it is, though
// its folder would let it be replaced. Where its folder is not writable, so
// that no temporary file or lock can be made there, the file is rewritten in
// place instead: the room for the new content is reserved first, so that a
// full disk fails before the old content is touched.
//
// A save writes its temporary file "<fileName>.XXXXXX" (six letters or
// digits) under a lock of its own until the rename. Holding the lock file,
// it first removes the temporary files that saves of this file killed half
// way left behind: files of that name, regular files of this user, that no
// live save holds. Nothing else in the folder is touched.
SaveOutcome SaveFileContent(const QString &fileName, const QByteArray &content, FileCalls &calls = SystemFileCalls(),
                            std::chrono::milliseconds lockWait = saveLockWait);

// The whole content of a regular file, read without blocking on what is not
// one; nothing when it cannot be read.
bool ReadRegularFile(const QString &fileName, QByteArray &content);

} // namespace Platform
