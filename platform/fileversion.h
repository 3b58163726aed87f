#pragma once
// Reading the version data a program file carries (see versionblob.h for
// its layout), and the file's modification time.
//
// The reader trusts nothing in the file: every offset and size is checked
// against the file before it is used, and no read exceeds a fixed cap, so a
// truncated, foreign or deliberately corrupt file only gives "no version".

#include "versionblob.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace Platform {

struct VersionStringTable {
    QString key; // "040904E4"
    QList<QPair<QString, QString>> entries;
};

struct VersionInfo {
    FixedFileInfo fixed;
    std::vector<VersionStringTable> stringTables;

    // The value of an entry, as "\StringFileInfo\<key>\<name>" would query it.
    std::optional<QString> StringValue(const QString &key, const QString &name) const;
};

// Random access to the bytes of a file, or of a file image in memory.
class ByteSource
{
public:
    virtual ~ByteSource() = default;
    virtual std::uint64_t Size() const = 0;
    // Copies exactly size bytes from offset; false when any of them lies
    // outside the source or cannot be read.
    virtual bool Read(std::uint64_t offset, void *buffer, std::size_t size) const = 0;
};

class MemoryByteSource : public ByteSource
{
public:
    MemoryByteSource(const void *data, std::size_t size)
        : data(static_cast<const unsigned char *>(data)), size(size)
    {
    }
    std::uint64_t Size() const override { return size; }
    bool Read(std::uint64_t offset, void *buffer, std::size_t count) const override;

private:
    const unsigned char *data;
    std::size_t size;
};

// The version data of a blob; nothing unless every field is well-formed.
std::optional<VersionInfo> ParseVersionBlob(const unsigned char *data, std::size_t size);
// The version data in the ELF section ".infuzo_version" of a file image.
std::optional<VersionInfo> ReadVersionInfo(const ByteSource &file);
// The version data of the file (on Windows its version resource); nothing
// for a missing, unreadable or non-regular file, or one without version data.
std::optional<VersionInfo> ReadFileVersionInfo(const QString &fileName);

// The file's last modification time; nothing when it cannot be had.
std::optional<QDateTime> FileModificationTime(const QString &fileName);

} // namespace Platform
