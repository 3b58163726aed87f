/*
 * Sorts a path by asking the file system for its metadata, never opening it, and puts the
 * resulting kind into words for messages.
 */
#include "filekind.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace Platform {

FileKind KindOfPath(const QString &path)
{
    const QFileInfo info(path);
    // A dangling link still counts as a link here, which tells it from a path with nothing there.
    if (!info.exists()) // follows links: false for a dangling link or a loop
        return info.isSymLink() ? FileKind::BrokenLink : FileKind::Missing;
    if (info.isFile())
        return FileKind::RegularFile;
    if (info.isDir())
        return FileKind::Directory;
    return FileKind::Special;
}

bool IsCharacterDevice(const QString &path)
{
    struct stat st {
    };
    // A failed stat gives false before st is read, so a missing path is no device.
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISCHR(st.st_mode);
}

// SaveLock places these words after "is" in its failure text.
QString DescribeKind(FileKind kind)
{
    switch (kind) {
    case FileKind::Missing:
        return QStringLiteral("file not found");
    case FileKind::RegularFile:
        return QStringLiteral("a regular file");
    case FileKind::Directory:
        return QStringLiteral("a directory");
    case FileKind::Special:
        return QStringLiteral("not a regular file (a device, FIFO or socket)");
    case FileKind::BrokenLink:
        return QStringLiteral("a broken symbolic link or a loop of links");
    }
    return {};
}

} // namespace Platform
