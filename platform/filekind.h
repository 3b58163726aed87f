#pragma once
// What a path names, found without opening it: a file named from outside is
// checked this way before it is read or written, since opening a FIFO blocks
// and replacing a device node breaks the system.

#include <QString>

namespace Platform {

enum class FileKind {
    Missing,     // nothing there, not even a link
    RegularFile, // a regular file, possibly reached through links
    Directory,   // a folder, possibly reached through links
    Special,     // a device, FIFO or socket, possibly reached through links
    BrokenLink,  // a link whose target is missing, or a loop of links
};

// Follows links to the end.
FileKind KindOfPath(const QString &path);

// A character device (a frame buffer, a terminal), possibly reached through links.
bool IsCharacterDevice(const QString &path);

// A few words for an error message: "a directory", "a broken symbolic link", ...
QString DescribeKind(FileKind kind);

} // namespace Platform
