#pragma once
// Reading a material for the Qt Quick item, as Qt Quick's Image reads a
// local image: from a local file or a Qt resource, never from another kind
// of url. What a path names is checked before it is opened, since opening a
// FIFO blocks until a writer comes and a device may never end: a folder, a
// FIFO, a device or a socket is not read. The item reads in a thread of its
// own (ReadMaterial blocks while it decodes), so a large image does not hold
// up the scene.

#include <QImage>
#include <QString>
#include <QUrl>

namespace DUvada::Quick {

// A local path or a resource path (":/..."), or why the url names neither.
struct MaterialPath {
    QString path;
    QString problem; // empty when path is one
};

// The path of a resolved url (file: or qrc:).
MaterialPath PathOfMaterial(const QUrl &url);

struct MaterialImage {
    QImage image;
    QString problem; // empty when the image was read
};

// Reads the image at the path after checking that it is a regular file.
MaterialImage ReadMaterial(const QString &path);

} // namespace DUvada::Quick
