#include "pngfile.h"

#include "quietstderr.h"

#include <QImage>
#include <QImageWriter>
#include <QSaveFile>

namespace LcdRender {

bool SavePng(const QImage &image, const QString &fileName, QString &error)
{
    QSaveFile file(fileName);
    // Unbuffered: Qt 6.4's commit() misses an error of the last flush (a
    // full disk) and renames the short file over the old one; a failed
    // write itself it catches.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        error = file.errorString();
        return false;
    }
    QImageWriter writer(&file, "PNG");
    bool written = false;
    {
        const QuietStderr quiet; // libpng's own line of a failed write
        written = writer.write(image);
    }
    // The file's error says more than the writer's when the disk is full.
    if (!written) {
        error = file.error() != QFileDevice::NoError ? file.errorString() : writer.errorString();
        return false; // the temporary file goes with `file`
    }
    if (!file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

} // namespace LcdRender
