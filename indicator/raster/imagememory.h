#pragma once
// Memory for large images that are written in full at once, such as a frame
// painted from scratch.

#include <QImage>
#include <QSize>

namespace DUvada {

// A new image of the size and format, its pixels not set. Large images are
// given memory that the system may back with large pages: the first write to
// a fresh page costs a fault, and a frame of tens of megabytes otherwise pays
// thousands of them. A null image when memory ran out.
QImage NewLargeImage(const QSize &size, QImage::Format format);

} // namespace DUvada
