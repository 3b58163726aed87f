// Reading a material: the url's kind, the path's kind, the image.
#include "materialfile.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QQmlFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace DUvada::Quick {
namespace {

// QQmlFile turns qrc:/a.png into ":/a.png", so a leading colon tells a resource from a local path.
bool IsResource(const QString &path)
{
    return path.startsWith(QLatin1Char(':'));
}

// What the path names, without opening it; empty for a regular file (links
// followed).
QString KindProblem(const QString &path)
{
    // QFileInfo looks through links, so a link whose target is gone counts as missing here.
    const QFileInfo info(path);
    if (!info.exists())
        return QStringLiteral("no such file");
    if (info.isDir())
        return QStringLiteral("a folder, not an image file");
    if (!info.isFile())
        return QStringLiteral("not a regular file (a FIFO, a device or a socket)");
    return {};
}

MaterialImage Decode(QIODevice &device)
{
    // The reader only borrows the device, which both callers keep open on their stack until the
    // decoded image is returned.
    QImageReader reader(&device);
    MaterialImage read;
    if (!reader.read(&read.image))
        read.problem = reader.errorString();
    return read;
}

#ifdef Q_OS_UNIX
// Opened without waiting for a writer, and checked again once open: the
// path may have been replaced since it was looked at.
MaterialImage ReadRegularFile(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    // O_NONBLOCK lets the open of a FIFO return at once, and O_NOCTTY keeps a terminal from
    // becoming the process's controlling one.
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return {{}, QString::fromLocal8Bit(std::strerror(errno))};
    struct stat status {
    };
    // Asks the open descriptor, not the path, so the answer holds for the very file that is read
    // below.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return {{}, QStringLiteral("not a regular file (a FIFO, a device or a socket)")};
    }
    QFile file;
    // Once this succeeds the QFile owns the descriptor and closes it when it goes out of scope;
    // until then each failing path closes it by hand.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return {{}, file.errorString()};
    }
    return Decode(file);
}
#else
MaterialImage ReadRegularFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {{}, file.errorString()};
    return Decode(file);
}
#endif

} // namespace

MaterialPath PathOfMaterial(const QUrl &url)
{
    // Empty for a url that is neither file: nor qrc:, so an http: url ends in the problem text
    // with its scheme named.
    const QString path = QQmlFile::urlToLocalFileOrQrc(url);
    if (path.isEmpty())
        return {{},
                QStringLiteral("only local files (file:) and resources (qrc:) are read, not %1: urls")
                    .arg(url.scheme().isEmpty() ? QStringLiteral("such") : url.scheme())};
    return {path, {}};
}

// Runs on a pool thread and touches nothing but its own locals; a failure travels back as text,
// for the item to report on its own thread.
MaterialImage ReadMaterial(const QString &path)
{
    if (QString problem = KindProblem(path); !problem.isEmpty())
        return {{}, problem};
    // Resource paths exist only inside Qt, so the system's open in ReadRegularFile could not find
    // them.
    if (IsResource(path)) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {{}, file.errorString()};
        return Decode(file);
    }
    return ReadRegularFile(path);
}

} // namespace DUvada::Quick
