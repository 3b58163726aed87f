#pragma once
// The picture saved as a PNG file through a temporary file beside it, which
// replaces the file only once it is complete on the disk: a full disk or any
// other failure leaves an older picture there as it was.

#include <QString>

class QImage;

namespace LcdRender {

// Writes the image to the file; false with the reason when it could not be.
bool SavePng(const QImage &image, const QString &fileName, QString &error);

} // namespace LcdRender
